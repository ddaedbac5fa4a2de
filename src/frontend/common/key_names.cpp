/*
 * Translates between key names and keyboard bytes through one table, which key_bytes looks up by
 * name and key_name searches by value. Both then fall back to a single printable character, whose
 * name and byte are the same.
 */
#include "frontend/common/key_names.h"

#include <map>

namespace vorn2 {

namespace {

const std::map<std::string, KeyBytes>& named_keys() {
  static const std::map<std::string, KeyBytes> keys = [] {
    std::map<std::string, KeyBytes> k{
        {"Enter", {0x0D}},  {"Space", {0x20}},   {"Esc", {0x1B}},     {"Backspace", {0x08}}, {"Tab", {0x09}},
        {"Up", {0, 0x48}},  {"Down", {0, 0x50}}, {"Left", {0, 0x4B}}, {"Right", {0, 0x4D}},  {"Home", {0, 0x47}},
        {"End", {0, 0x4F}}, {"PgUp", {0, 0x49}}, {"PgDn", {0, 0x51}}, {"Ins", {0, 0x52}},    {"Del", {0, 0x53}},
    };
    for (int f = 1; f <= 10; ++f) {
      // The scan codes of F1 to F10 are consecutive: F1 is 0x3B and F10 is 0x44.
      k["F" + std::to_string(f)] = {0, static_cast<std::uint8_t>(0x3A + f)};
    }
    return k;
  }();
  return keys;
}

}  // namespace

std::optional<KeyBytes> key_bytes(const std::string& name) {
  const auto& keys = named_keys();
  if (const auto it = keys.find(name); it != keys.end()) return it->second;
  // The bounds leave out the space, which goes by the name Space, and DEL.
  if (name.size() == 1 && name[0] > 0x20 && name[0] < 0x7F) return KeyBytes{static_cast<std::uint8_t>(name[0])};
  return std::nullopt;
}

std::optional<std::string> key_name(const KeyBytes& bytes) {
  for (const auto& [name, key] : named_keys()) {
    if (key == bytes) return name;
  }
  if (bytes.size() == 1 && bytes[0] > 0x20 && bytes[0] < 0x7F) return std::string(1, static_cast<char>(bytes[0]));
  return std::nullopt;
}

}  // namespace vorn2
