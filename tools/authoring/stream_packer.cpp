/*
 * Finds the cheapest split of a byte stream into repeat and literal packets by dynamic
 * programming. A backward pass stores, for each position, the lowest cost to the end and the
 * packet that achieves it. A forward pass then follows those choices from position 0 and writes
 * the packets.
 */
#include "stream_packer.h"

#include <algorithm>
#include <limits>

namespace vorn2::authoring {

namespace {

constexpr int LONGEST_PACKET = 255;

}  // namespace

std::vector<std::uint8_t> pack_stream(std::span<const std::uint8_t> bytes) {
  const int n = static_cast<int>(bytes.size());
  const auto size = static_cast<std::size_t>(n) + 1;
  // cost[i]: fewest bytes that pack bytes[i..n); take[i]: bytes the best packet
  // at i covers, negative for a literal.
  std::vector<int> cost(size, std::numeric_limits<int>::max());
  std::vector<int> take(size, 0);
  std::vector<int> same_from(size, 0);
  cost[static_cast<std::size_t>(n)] = 0;
  for (int i = n - 1; i >= 0; --i) {
    const auto at = static_cast<std::size_t>(i);
    // The run of equal bytes that starts at i: for 5 5 5 7 the values are 3, 2, 1, 1.
    same_from[at] = (i + 1 < n && bytes[at + 1] == bytes[at]) ? same_from[at + 1] + 1 : 1;
    const int longest_repeat = std::min(same_from[at], LONGEST_PACKET);
    for (int m = 1; m <= longest_repeat; ++m) {
      const int c = 2 + cost[at + static_cast<std::size_t>(m)];
      if (c < cost[at]) {
        cost[at] = c;
        take[at] = m;
      }
    }
    const int longest_literal = std::min(n - i, LONGEST_PACKET);
    for (int m = 1; m <= longest_literal; ++m) {
      // Two header bytes plus the data: 1 2 3 costs 5 as one literal but 6 as three repeats. On a
      // tie, as with 1 2, the repeat tried earlier stays.
      const int c = 2 + m + cost[at + static_cast<std::size_t>(m)];
      if (c < cost[at]) {
        cost[at] = c;
        take[at] = -m;
      }
    }
  }
  std::vector<std::uint8_t> packed;
  packed.reserve(static_cast<std::size_t>(cost[0]));
  for (int i = 0; i < n;) {
    const auto at = static_cast<std::size_t>(i);
    const int m = take[at];
    if (m > 0) {
      packed.push_back(static_cast<std::uint8_t>(m));
      packed.push_back(bytes[at]);
      i += m;
    } else {
      packed.push_back(0);
      packed.push_back(static_cast<std::uint8_t>(-m));
      packed.insert(packed.end(), bytes.begin() + i, bytes.begin() + i - m);
      // m is negative here, so subtracting it moves forward.
      i -= m;
    }
  }
  return packed;
}

}  // namespace vorn2::authoring
