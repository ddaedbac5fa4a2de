/*
 * Reads TOML sources through toml++ and reports a syntax error or an unknown key as an AuthorError
 * that carries the file, the line and, for a key, its path.
 */
#include "toml_place.h"

#include "nearest_name.h"
#include "source_file.h"

namespace vorn2::authoring {

toml::table parse_toml_file(const std::string& file) {
  const std::string text = read_source_file(file);
  try {
    return toml::parse(text, file);
  } catch (const toml::parse_error& e) {
    // Nothing is parsed yet when the syntax is wrong, so the place has a line but an empty field
    // path.
    throw AuthorError({file, static_cast<int>(e.source().begin.line), ""},
                      "malformed line: " + std::string(e.description()));
  }
}

}  // namespace vorn2::authoring

namespace vorn2::authoring {

std::string below(const std::string& path, const std::string& field) {
  // A field at the top level has no parent, so it stands alone without a leading comma.
  return path.empty() ? field : path + ", " + field;
}

void check_fields(const toml::table& table, const std::vector<std::string_view>& allowed, const std::string& file,
                  const std::string& path) {
  for (const auto& [key, node] : table) {
    bool known = false;
    for (std::string_view a : allowed) known = known || key.str() == a;
    if (known) continue;
    std::string list;
    for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    throw AuthorError(place_of(file, node, below(path, std::string(key.str()))),
                      "unknown field" + did_you_mean(key.str(), allowed) + "; the fields here are " + list);
  }
}

}  // namespace vorn2::authoring
