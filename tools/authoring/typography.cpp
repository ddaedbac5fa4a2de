/*
 * Walks through a line of UTF-8 one character at a time and swaps those in a small table for plain
 * ones; everything else is copied byte for byte.
 */
#include "typography.h"

#include <array>
#include <utility>

namespace vorn2::authoring {

namespace {

constexpr std::array<std::pair<char32_t, std::string_view>, 13> REPLACEMENTS{{
    {U'\u2019', "'"},
    {U'\u2018', "'"},
    {U'\u201C', "\""},
    {U'\u201D', "\""},
    {U'\u00A0', " "},
    {U'\u202F', " "},
    {U'\u2009', " "},
    {U'\u0153', "oe"},
    {U'\u0152', "OE"},
    {U'\u00C6', "AE"},
    {U'\u2026', "..."},
    {U'\u2013', "-"},
    {U'\u2014', "-"},
}};

}  // namespace

std::optional<std::string_view> typographic_replacement(char32_t c) {
  for (const auto& [from, to] : REPLACEMENTS) {
    if (from == c) return to;
  }
  return std::nullopt;
}

std::string replace_typography(std::string_view line) {
  std::string out;
  for (std::size_t at = 0; at < line.size();) {
    // The length of the UTF-8 sequence that starts here; a broken one is
    // left for the encoder to name.
    const auto lead = static_cast<unsigned char>(line[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // The shift leaves the payload bits of the lead byte: E2h with length 3 gives 2, and the bytes
    // 80h 99h after it make 2019h, the curly apostrophe.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length && at + k < line.size(); ++k) {
      c = c << 6 | (static_cast<unsigned char>(line[at + k]) & 0x3F);
    }
    // A sequence cut off by the end of the line is not looked up; substr copies what is left of
    // it.
    const std::optional<std::string_view> replacement =
        at + length <= line.size() ? typographic_replacement(c) : std::nullopt;
    out += replacement ? *replacement : line.substr(at, length);
    at += length;
  }
  return out;
}

}  // namespace vorn2::authoring
