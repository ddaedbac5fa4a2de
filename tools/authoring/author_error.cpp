/*
 * Puts mistakes in the sources into words and collects them for one common throw. An AuthorError
 * caught by attempt goes to keep, which stores its lines until throw_if_any raises them together.
 */
#include "author_error.h"

namespace vorn2::authoring {

std::string describe(const Place& place, const std::string& what) {
  std::string text = place.file;
  if (place.line > 0) text += ":" + std::to_string(place.line);
  if (!text.empty()) text += ": ";
  if (!place.field.empty()) text += place.field + ": ";
  return text + what;
}

namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

}  // namespace

AuthorErrors::AuthorErrors(const std::vector<std::string>& all) : AuthorError(joined(all)), lines(all) {}

bool MistakeList::attempt(const std::function<void()>& part) {
  try {
    part();
    // Other exception types are not caught and end the whole run.
    return true;
  } catch (const AuthorError& e) {
    keep(e);
    return false;
  }
}

void MistakeList::keep(const AuthorError& e) {
  // A list thrown from inside a part is taken apart, so each of its lines counts towards LIMIT.
  const auto* several = dynamic_cast<const AuthorErrors*>(&e);
  for (const std::string& line : several ? several->lines : std::vector<std::string>{e.what()}) {
    if (lines_.size() < LIMIT) {
      lines_.push_back(line);
    } else {
      ++past_limit_;
    }
  }
}

void MistakeList::throw_if_any() const {
  if (lines_.empty()) return;
  std::vector<std::string> all = lines_;
  // With 32 mistakes, 30 lines are kept and this one says "2 more".
  if (past_limit_ > 0) all.push_back("... and " + std::to_string(past_limit_) + " more mistakes");
  throw AuthorErrors(all);
}

}  // namespace vorn2::authoring
