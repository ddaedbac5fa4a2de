#pragma once
#include <stdexcept>
#include <string>

namespace vorn2::authoring {

// Where in the sources a mistake lies: the file, a line (0 when the mistake
// belongs to the whole file) and the field or item in question.
struct Place {
  std::string file;
  int line = 0;
  std::string field;
};

// "file:line: field: what", leaving out the parts the place does not have.
std::string describe(const Place& place, const std::string& what);

// A mistake in the sources; what() names its place.
class AuthorError : public std::runtime_error {
 public:
  AuthorError(const Place& place, const std::string& what) : std::runtime_error(describe(place, what)) {}
};

}  // namespace vorn2::authoring
