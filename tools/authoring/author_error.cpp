/*
 * Builds an error's text from its place, adding a part's separator only where that part is
 * present.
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

}  // namespace vorn2::authoring
