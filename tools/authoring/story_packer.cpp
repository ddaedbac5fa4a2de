#include "story_packer.h"

#include <algorithm>
#include <limits>

namespace vorn2::authoring {

namespace {

constexpr int LONGEST_ZERO_RUN = 256;
// Never read; a literal, so that the stream stays whole tokens.
constexpr std::uint8_t SPARE_BYTE = 1;

}  // namespace

std::vector<std::uint8_t> pack_story_stream(std::span<const std::uint8_t> bytes) {
  const int n = static_cast<int>(bytes.size());
  const auto size = static_cast<std::size_t>(n) + 1;
  // cost[i]: fewest stream bytes that expand to bytes[i..n); run[i]: the zero
  // run the best choice takes at i (0 for a literal, negative for a run that
  // reaches the end behind which a spare byte follows).
  std::vector<int> cost(size, std::numeric_limits<int>::max());
  std::vector<int> run(size, 0);
  std::vector<int> zeros_from(size, 0);
  cost[static_cast<std::size_t>(n)] = 0;
  for (int i = n - 1; i >= 0; --i) {
    const auto at = static_cast<std::size_t>(i);
    zeros_from[at] = bytes[at] == 0 ? zeros_from[at + 1] + 1 : 0;
    if (bytes[at] != 0) {
      cost[at] = 1 + cost[at + 1];
      continue;
    }
    const int to_end = n - i;
    if (to_end == 1) {
      // A last token delivers its first zero at once.
      cost[at] = 2;
      run[at] = 1;
      continue;
    }
    if (zeros_from[at] == to_end && to_end <= LONGEST_ZERO_RUN) {
      // One run to the end, and a spare byte behind it so that the run is not
      // the last token: the fill has all its bytes before it reaches the spare.
      cost[at] = 3;
      run[at] = -to_end;
    }
    // Otherwise a run stops short of the end, or it would be the last token
    // and lose its other zeros.
    const int longest = std::min({zeros_from[at], LONGEST_ZERO_RUN, to_end - 1});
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
      continue;
    }
    const int m = run[at] < 0 ? -run[at] : run[at];
    stream.push_back(0);
    stream.push_back(static_cast<std::uint8_t>(m & 0xFF));  // 256 is written as 0
    if (run[at] < 0) stream.push_back(SPARE_BYTE);
    i += m;
  }
  return stream;
}

}  // namespace vorn2::authoring
