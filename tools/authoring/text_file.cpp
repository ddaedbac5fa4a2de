/*
 * Splits a source file into named texts in one pass, keeping the number of each line so that later
 * errors can point to it. An "@" line trims the text before it and opens the next; other lines go
 * to the text opened last. Blank lines between two lines of a text are kept.
 */
#include "text_file.h"

#include <set>
#include <sstream>

#include "author_error.h"
#include "source_file.h"

namespace vorn2::authoring {

namespace {

bool blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

void drop_trailing_blank_lines(SourceText& text) {
  while (!text.lines.empty() && blank(text.lines.back().text)) text.lines.pop_back();
}

}  // namespace

bool valid_name(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

std::vector<SourceText> read_text_file(const std::filesystem::path& file) {
  std::istringstream in(read_source_file(file));
  std::vector<SourceText> texts;
  std::set<std::string> names;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // A carriage return left from a CRLF line end would make a name invalid and keep a blank line
    // from counting as blank.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only a "#" in the first column starts a comment; the line still counts in the numbering.
    if (line.starts_with("#")) continue;
    if (line.starts_with("@")) {
      if (!texts.empty()) drop_trailing_blank_lines(texts.back());
      const std::string name = line.substr(1);
      // The name is not trimmed, so a space after it makes the line malformed.
      if (!valid_name(name)) {
        throw AuthorError({file.string(), number, ""},
                          "malformed line: \"@" + name + "\" must name a text in a-z, 0-9 and _");
      }
      if (!names.insert(name).second) throw AuthorError({file.string(), number, name}, "text named twice");
      texts.push_back({name, number, {}});
      continue;
    }
    if (texts.empty()) {
      if (blank(line)) continue;
      throw AuthorError({file.string(), number, ""}, "malformed line: text before the first \"@name\" line");
    }
    if (texts.back().lines.empty() && blank(line)) continue;  // blank lines right after "@name"
    texts.back().lines.push_back({number, line});
  }
  // No "@" line follows the last text, so it is trimmed here.
  if (!texts.empty()) drop_trailing_blank_lines(texts.back());
  return texts;
}

}  // namespace vorn2::authoring
