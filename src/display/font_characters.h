#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorn2 {

// The font's code for a character, or nothing when the font lacks it.
std::optional<std::uint8_t> font_code(char32_t c);

// The character (as UTF-8) whose font code is `code`, or nothing when no
// character gives that code.
std::optional<std::string> font_character(std::uint8_t code);

// A character as UTF-8.
std::string utf8(char32_t c);

// The character of UTF-8 `text` at `at`, moving past it; nothing (and `at`
// past the bad byte) for bytes that are not UTF-8.
std::optional<char32_t> next_utf8(std::string_view text, std::size_t& at);

}  // namespace vorn2
