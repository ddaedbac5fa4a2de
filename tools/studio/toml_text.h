#pragma once
#include <string>
#include <vector>

#include "authoring/verbatim.h"

namespace vorn2::studio {

// Pieces of TOML as `extract` writes them.

// A basic string (the names and file names written here need no escapes).
inline std::string toml_string(const std::string& s) { return "\"" + s + "\""; }

// A list of basic strings: ["a", "b"].
inline std::string string_list(const std::vector<std::string>& items) {
  std::string list = "[";
  for (std::size_t i = 0; i < items.size(); ++i) list += (i > 0 ? ", " : "") + toml_string(items[i]);
  return list + "]";
}

// Bytes as a string of hexadecimal pairs, in lines of 32 bytes once they are long.
inline std::string hex_string(const authoring::Bytes& bytes) {
  const std::string hex = authoring::hex_of_bytes(bytes);
  if (hex.find('\n') == std::string::npos) return toml_string(hex);
  return "\"\"\"\n" + hex + "\n\"\"\"";
}

}  // namespace vorn2::studio
