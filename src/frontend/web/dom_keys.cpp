#include "frontend/web/dom_keys.h"

#include <array>
#include <optional>
#include <utility>

namespace vorn2 {

namespace {

// The script's key names by the physical key's code.
constexpr std::array<std::pair<std::string_view, std::string_view>, 26> NAMED_CODES{
    {{"Enter", "Enter"},    {"NumpadEnter", "Enter"},
     {"Escape", "Esc"},     {"Backspace", "Backspace"},
     {"Tab", "Tab"},        {"Space", "Space"},
     {"ArrowUp", "Up"},     {"ArrowDown", "Down"},
     {"ArrowLeft", "Left"}, {"ArrowRight", "Right"},
     {"Home", "Home"},      {"End", "End"},
     {"PageUp", "PgUp"},    {"PageDown", "PgDn"},
     {"Insert", "Ins"},     {"Delete", "Del"},
     {"F1", "F1"},          {"F2", "F2"},
     {"F3", "F3"},          {"F4", "F4"},
     {"F5", "F5"},          {"F6", "F6"},
     {"F7", "F7"},          {"F8", "F8"},
     {"F9", "F9"},          {"F10", "F10"}}};

// The keypad's cursor keys, while Num Lock is off.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> KEYPAD_CODES{{
    {"Numpad8", "Up"},
    {"Numpad2", "Down"},
    {"Numpad4", "Left"},
    {"Numpad6", "Right"},
    {"Numpad7", "Home"},
    {"Numpad1", "End"},
    {"Numpad9", "PgUp"},
    {"Numpad3", "PgDn"},
    {"Numpad0", "Ins"},
    {"NumpadDecimal", "Del"},
}};

template <std::size_t N>
std::optional<std::string_view> lookup(const std::array<std::pair<std::string_view, std::string_view>, N>& table,
                                       std::string_view code) {
  for (const auto& [from, name] : table) {
    if (from == code) return name;
  }
  return std::nullopt;
}

std::optional<std::string_view> key_name(const DomKey& press) {
  if (auto name = lookup(NAMED_CODES, press.code)) return name;
  if (press.num_lock) return std::nullopt;
  return lookup(KEYPAD_CODES, press.code);
}

}  // namespace

KeyBytes dom_key_bytes(const DomKey& press) {
  if (const auto name = key_name(press)) return key_bytes(std::string(*name)).value_or(KeyBytes{});
  // One printable character as the layout types it; left Alt with a letter
  // was never the letter on the PC.
  if (press.left_alt || press.key.size() != 1) return {};
  const auto byte = static_cast<std::uint8_t>(press.key[0]);
  if (byte <= 0x20 || byte >= 0x7F) return {};
  return {byte};
}

}  // namespace vorn2
