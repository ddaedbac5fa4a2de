#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "text_encoder.h"

namespace vorn2::authoring {

// One named text of a text source file.
struct SourceText {
  std::string name;
  int line = 0;  // of its "@name" line
  std::vector<TextLine> lines;
};

// Reads a text source file: "@name" starts a text, the lines after it up to
// the next "@" line are its lines (blank lines at its end dropped), and a line
// that starts with "#" is a comment. Throws AuthorError naming the file and
// line for a malformed line or a name given twice.
std::vector<SourceText> read_text_file(const std::filesystem::path& file);

// True for a name of lower-case letters, digits and underscores.
bool valid_name(const std::string& name);

}  // namespace vorn2::authoring
