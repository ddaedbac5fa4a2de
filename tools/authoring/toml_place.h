#pragma once
#include <toml++/toml.h>

#include <string>
#include <string_view>
#include <vector>

#include "author_error.h"

namespace vorn2::authoring {

// The place of a TOML node: its file, its line and the field's dotted path.
inline Place place_of(const std::string& file, const toml::node& node, const std::string& field) {
  return {file, static_cast<int>(node.source().begin.line), field};
}

// Parses a TOML file; a syntax error names its line.
toml::table parse_toml_file(const std::string& file);

}  // namespace vorn2::authoring

namespace vorn2::authoring {

// Throws AuthorError for the first key of `table` that is not in `allowed`.
void check_fields(const toml::table& table, const std::vector<std::string_view>& allowed, const std::string& file,
                  const std::string& path);

// The path of a field below `path` ("etat hello" and "text" give "etat hello, text").
std::string below(const std::string& path, const std::string& field);

}  // namespace vorn2::authoring
