/*
 * Translates between Unicode characters and the font's one-byte codes, and encodes and decodes
 * UTF-8. Both font lookups try the ASCII shapes first, where code and character are equal, and
 * then search the same pair table in opposite directions. Characters or codes found in neither
 * give nullopt.
 */
#include "display/font_characters.h"

#include <utility>

namespace vorn2 {

namespace {

// The font's letters and signs beyond ASCII. 80h is drawn as an a with a dot
// above, the font's a with a grave accent.
constexpr std::pair<char32_t, std::uint8_t> ACCENTED[] = {
    {U'à', 0x80}, {U'ç', 0x81}, {U'ô', 0x82}, {U'é', 0x83}, {U'è', 0x84}, {U'ê', 0x85}, {U'î', 0x86}, {U'û', 0x87},
    {U'ù', 0x88}, {U'ë', 0x89}, {U'ö', 0x8A}, {U'ü', 0x8B}, {U'ï', 0x8C}, {U'ä', 0x8D}, {U'â', 0x8E}, {U'ì', 0x95},
    {U'æ', 0x99}, {U'ò', 0x9B}, {U'ÿ', 0x9D}, {U'¢', 0xA0}, {U'£', 0xA1}, {U'á', 0xA5}, {U'í', 0xA6}, {U'ó', 0xA7},
    {U'ú', 0xA8}, {U'ñ', 0xA9}, {U'¿', 0xAD}, {U'«', 0xB3}, {U'»', 0xB4}, {U'ã', 0xB6}, {U'ĩ', 0xB8}, {U'õ', 0xBA},
    {U'ũ', 0xBC}, {U'¶', 0xC3}, {U'§', 0xC4}, {U'α', 0xE5}, {U'ß', 0xE6},
};

// Codes 21h-5Dh and 61h-7Ah are the ASCII shapes, but for 40h, which is no at sign.
bool ascii_shape(char32_t c) { return c == U' ' || (c >= 0x21 && c <= 0x5D && c != U'@') || (c >= 0x61 && c <= 0x7A); }

}  // namespace

std::optional<std::uint8_t> font_code(char32_t c) {
  if (ascii_shape(c)) return static_cast<std::uint8_t>(c);
  for (const auto& [character, code] : ACCENTED) {
    if (character == c) return code;
  }
  return std::nullopt;
}

std::optional<std::string> font_character(std::uint8_t code) {
  if (ascii_shape(code)) return std::string(1, static_cast<char>(code));
  for (const auto& [character, c] : ACCENTED) {
    if (c == code) return utf8(character);
  }
  return std::nullopt;
}

// The lead byte carries the length mark and the top bits, and each following byte carries six
// more: E9h becomes C3h A9h.
std::string utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// `at` must be below text.size() on entry. It moves on even when decoding fails, so a loop over
// the text always ends.
std::optional<char32_t> next_utf8(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const int extra = lead < 0x80             ? 0
                    : (lead & 0xE0) == 0xC0 ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
  // A stray continuation byte or a sequence cut off by the end of the text uses up one byte.
  if (extra < 0 || at + static_cast<std::size_t>(extra) >= text.size()) {
    ++at;
    return std::nullopt;
  }
  // The mask strips the length mark: for C3h A9h, 3Fh >> 1 is 1Fh, leaving 3, and 3 << 6 | 29h
  // gives E9h.
  char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the byte that broke the sequence can start a character
      // on the next call.
      ++at;
      return std::nullopt;
    }
    c = (c << 6) | (b & 0x3F);
  }
  at += static_cast<std::size_t>(extra) + 1;
  return c;
}

}  // namespace vorn2
