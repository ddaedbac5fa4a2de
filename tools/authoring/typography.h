#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vorn2::authoring {

// What the font writes for a typographic character it lacks, as French is
// often typed: ’ ‘ as ', “ ” as ", the no-break and narrow no-break spaces
// as a space, œ Œ as oe OE, æ's capital Æ as AE, … as ..., – — as -; nothing
// for another character.
std::optional<std::string_view> typographic_replacement(char32_t c);

// `line` (UTF-8) with each typographic character the font lacks replaced.
std::string replace_typography(std::string_view line);

}  // namespace vorn2::authoring
