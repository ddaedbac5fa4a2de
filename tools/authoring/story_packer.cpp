#include "story_packer.h"

#include <algorithm>

#include "window_least.h"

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
  // reaches the end behind which a spare byte follows). Of the runs that cost
  // the same, the shortest is taken.
  std::vector<int> cost(size, 0);
  std::vector<int> run(size, 0);
  WindowLeast runs(cost.data(), size);
  int zeros = 0;
  for (int i = n - 1; i >= 0; --i) {
    const auto at = static_cast<std::size_t>(i);
    if (bytes[at] != 0) {
      zeros = 0;
      runs.clear();
      cost[at] = 1 + cost[at + 1];
      continue;
    }
    ++zeros;
    const int to_end = n - i;
    if (to_end == 1) {
      // A last token delivers its first zero at once.
      cost[at] = 2;
      run[at] = 1;
      continue;
    }
    runs.add(i + 1);
    // A run stops short of the end, or it would be the last token and lose
    // its other zeros.
    const int longest = std::min({zeros, LONGEST_ZERO_RUN, to_end - 1});
    const int best = runs.least_up_to(i + longest);
    cost[at] = 2 + cost[static_cast<std::size_t>(best)];
    run[at] = best - i;
    if (zeros == to_end && to_end <= LONGEST_ZERO_RUN && cost[at] >= 3) {
      // One run to the end, and a spare byte behind it so that the run is not
      // the last token: the fill has all its bytes before it reaches the spare.
      cost[at] = 3;
      run[at] = -to_end;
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
