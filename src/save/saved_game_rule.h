#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vorn2 {

// Whether a saved game's bytes are a game play could have saved: 348 bytes
// whose every field holds a value play gives it. What is wrong, said for a
// person reading it, or nothing for a game. The restore key and the hosts
// (the saves list, the import of a saved game) go by this one rule.
std::optional<std::string> check_saved_game(std::span<const std::uint8_t> file);

}  // namespace vorn2
