#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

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

 protected:
  explicit AuthorError(const std::string& described) : std::runtime_error(described) {}
};

// Several mistakes at once: what() holds one line each.
class AuthorErrors : public AuthorError {
 public:
  explicit AuthorErrors(const std::vector<std::string>& lines);
  std::vector<std::string> lines;
};

// Gathers the mistakes of independent parts of the sources, so that one
// build reports them all, up to LIMIT of them.
class MistakeList {
 public:
  static constexpr std::size_t LIMIT = 30;

  // Runs `part`; a mistake in it is kept, and the parts after it run on.
  // True when it ran without one.
  bool attempt(const std::function<void()>& part);
  // Throws AuthorErrors with every mistake kept (and a last line counting
  // those past the limit), when there is one.
  void throw_if_any() const;
  bool empty() const { return lines_.empty(); }

 private:
  void keep(const AuthorError& e);
  std::vector<std::string> lines_;
  std::size_t past_limit_ = 0;
};

}  // namespace vorn2::authoring
