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

// The name that key_bytes takes for a key press, or nothing for bytes that
// no named key or printable character puts into the buffer.
std::optional<std::string> key_name(const KeyBytes& bytes);

}  // namespace vorn2
