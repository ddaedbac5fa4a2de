/*
 * Finds the known name closest to a mistyped one by counting letter edits, and phrases it as a
 * hint to append to an error message.
 */
#include "nearest_name.h"

#include <algorithm>
#include <numeric>

namespace vorn2::authoring {

namespace {

// Letters changed, added or dropped between a and b (two rows of the table).
std::size_t edit_distance(std::string_view a, std::string_view b) {
  // Two rows of the table suffice. `before` starts as the cost of building each prefix of b from
  // nothing: 0, 1, 2 and so on.
  std::vector<std::size_t> before(b.size() + 1);
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(before.begin(), before.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      row[j] = std::min({before[j] + 1, row[j - 1] + 1, before[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
    }
    // The finished row becomes `before`, so the result is read there, also when a is empty.
    std::swap(before, row);
  }
  return before[b.size()];
}

}  // namespace

std::string did_you_mean(std::string_view name, const std::vector<std::string_view>& known) {
  const std::size_t near_enough = std::max<std::size_t>(2, name.size() / 3);
  std::string_view best;
  // One past the limit, so a distance equal to the limit still passes: 5 letters allow 2 edits, 12
  // allow 4.
  std::size_t best_distance = near_enough + 1;
  for (const std::string_view k : known) {
    const std::size_t d = edit_distance(name, k);
    // An exact match is never suggested, and the first of equally near names stays.
    if (d < best_distance && d > 0) {
      best = k;
      best_distance = d;
    }
  }
  return best.empty() ? "" : "; did you mean \"" + std::string(best) + "\"?";
}

}  // namespace vorn2::authoring
