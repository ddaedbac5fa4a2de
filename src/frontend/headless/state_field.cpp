#include "frontend/headless/state_field.h"

namespace vorn2 {

namespace {

// The end of the string that starts at `at` (its opening quote): the index
// past its closing quote.
std::size_t past_string(std::string_view json, std::size_t at) {
  for (std::size_t i = at + 1; i < json.size(); ++i) {
    if (json[i] == '\\') {
      ++i;
    } else if (json[i] == '"') {
      return i + 1;
    }
  }
  return json.size();
}

// The end of the value that starts at `at`: past its closing bracket, or at
// the comma or brace that follows a plain value.
std::size_t past_value(std::string_view json, std::size_t at) {
  int depth = 0;
  for (std::size_t i = at; i < json.size();) {
    const char c = json[i];
    if (c == '"') {
      i = past_string(json, i);
      if (depth == 0) return i;
      continue;
    }
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') {
      if (depth == 0) return i;
      if (--depth == 0) return i + 1;
    }
    if (c == ',' && depth == 0) return i;
    ++i;
  }
  return json.size();
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::optional<std::string> json_field(std::string_view json, std::string_view name) {
  std::size_t at = json.find('{');
  if (at == std::string_view::npos) return std::nullopt;
  ++at;
  while (at < json.size()) {
    const std::size_t key = json.find('"', at);
    if (key == std::string_view::npos) return std::nullopt;
    const std::size_t key_end = past_string(json, key);
    const std::size_t colon = json.find(':', key_end);
    if (colon == std::string_view::npos) return std::nullopt;
    const std::size_t value_end = past_value(json, colon + 1);
    if (json.substr(key + 1, key_end - key - 2) == name) {
      return std::string(trimmed(json.substr(colon + 1, value_end - colon - 1)));
    }
    at = value_end + 1;
  }
  return std::nullopt;
}

}  // namespace vorn2
