#include "frontend/common/slot_file_names.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "game/game.h"

namespace vorn2 {

namespace {

// " (N)": what a browser adds to a second download of the same name.
bool browser_copy(std::string_view rest) {
  if (rest.size() < 4 || rest.substr(0, 2) != " (" || rest.back() != ')') return false;
  const std::string_view number = rest.substr(2, rest.size() - 3);
  return std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

std::optional<int> slot_of_file_name(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // An extension, after the name or after a copy's number, says nothing of the slot.
  const std::size_t dot = lower.find('.');
  const std::string_view base = std::string_view(lower).substr(0, dot);
  for (int digit = 0; digit < SLOT_COUNT; ++digit) {
    const std::string file = saved_game_file(digit);
    if (base.substr(0, file.size()) != file) continue;
    const std::string_view rest = base.substr(file.size());
    if (rest.empty() || browser_copy(rest)) return digit;
  }
  return std::nullopt;
}

}  // namespace vorn2
