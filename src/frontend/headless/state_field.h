#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vorn2 {

// The value of the top-level field `name` of a JSON object, as its text (a
// number, a string with its quotes, an array or object as written), or
// nothing when the object has no such field.
std::optional<std::string> json_field(std::string_view json, std::string_view name);

}  // namespace vorn2
