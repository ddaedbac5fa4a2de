#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/font_characters.h"

namespace vorn2::authoring {

// The font's characters, as the engine's font has them.
using vorn2::font_character;
using vorn2::font_code;

// One line of a text's source, with its line number in the file.
struct TextLine {
  int line = 0;
  std::string text;
};

// Encodes a text (UTF-8 French with markup) as one message: the characters as
// the font's codes, "{at R C}" as a position code (row 0-24, column 0-39),
// "{colour N}" as a colour code for colour number N, "{byte N ...}" as those
// bytes as they are (any but the end code 127), a line break between two
// lines as a line end, and the end code. Throws AuthorError naming `file`, the
// line and `name` for a character the font lacks, for malformed markup and for
// a line that, after a position code, runs past column 39 or, on the text
// window's rows 18-23, past its last column 38.
std::vector<std::uint8_t> encode_message(const std::vector<TextLine>& lines, const std::string& file,
                                         const std::string& name);

}  // namespace vorn2::authoring
