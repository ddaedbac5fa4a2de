#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorn2 {

// The bytes one key press puts into the keyboard buffer, as DOS direct
// console input delivers them (extended keys as 0 then the scan code).
using KeyBytes = std::vector<std::uint8_t>;

// The key press for a key name (Enter, Up, F1, ... or one printable
// character), or nothing for an unknown name.
std::optional<KeyBytes> key_bytes(const std::string& name);

}  // namespace vorn2
