#include "story_packer.h"

#include <algorithm>
#include <limits>

namespace vorn2::authoring {

namespace {

constexpr int LONGEST_ZERO_RUN = 256;

}  // namespace

std::vector<std::uint8_t> pack_story_stream(std::span<const std::uint8_t> bytes) {
  const int n = static_cast<int>(bytes.size());
  // cost[i]: fewest stream bytes that expand to bytes[i..n); run[i]: the zero
  // run the best choice takes at i (0 for a literal).
  constexpr int UNREACHABLE = std::numeric_limits<int>::max() / 2;
  std::vector<int> cost(static_cast<std::size_t>(n) + 1, UNREACHABLE);
  std::vector<int> run(static_cast<std::size_t>(n) + 1, 0);
  cost[static_cast<std::size_t>(n)] = 0;
  std::vector<int> zeros_from(static_cast<std::size_t>(n) + 1, 0);
  for (int i = n - 1; i >= 0; --i) {
    const auto at = static_cast<std::size_t>(i);
    zeros_from[at] = bytes[at] == 0 ? zeros_from[at + 1] + 1 : 0;
    if (bytes[at] != 0) {
      cost[at] = 1 + cost[at + 1];
      continue;
    }
    if (i == n - 1) {
      // The last token: only its first zero is delivered.
      cost[at] = 2;
      run[at] = 1;
      continue;
    }
    // A run that reaches the end of the data would be the last token and lose
    // its other zeros, so every run stops short of the end.
    const int longest = std::min({zeros_from[at], LONGEST_ZERO_RUN, n - 1 - i});
    for (int m = 1; m <= longest; ++m) {
      const int c = 2 + cost[at + static_cast<std::size_t>(m)];
      if (c < cost[at]) {
        cost[at] = c;
        run[at] = m;
      }
    }
  }
  std::vector<std::uint8_t> stream;
  stream.reserve(static_cast<std::size_t>(cost[0]));
  for (int i = 0; i < n;) {
    const auto at = static_cast<std::size_t>(i);
    if (run[at] == 0) {
      stream.push_back(bytes[at]);
      ++i;
    } else {
      stream.push_back(0);
      stream.push_back(static_cast<std::uint8_t>(run[at] & 0xFF));  // 256 is written as 0
      i += run[at];
    }
  }
  return stream;
}

}  // namespace vorn2::authoring
