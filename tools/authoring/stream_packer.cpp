#include "stream_packer.h"

#include <algorithm>

#include "window_least.h"

namespace vorn2::authoring {

namespace {

constexpr int LONGEST_PACKET = 255;

}  // namespace

std::vector<std::uint8_t> pack_stream(std::span<const std::uint8_t> bytes) {
  const int n = static_cast<int>(bytes.size());
  const auto size = static_cast<std::size_t>(n) + 1;
  // cost[i]: fewest bytes that pack bytes[i..n); take[i]: bytes the best
  // packet at i covers, negative for a literal. Of the packets that cost the
  // same, the shortest repeat is taken, else the shortest literal.
  // through[j] = j + cost[j]: a literal from i to j costs 2 + through[j] - i.
  std::vector<int> table(3 * size, 0);
  int* const cost = table.data();
  int* const through = cost + size;
  int* const take = through + size;
  const std::uint8_t* const b = bytes.data();
  WindowLeast repeats(cost, size);
  WindowLeast literals(through, size);
  through[n] = n;
  int same = 0;
  for (int i = n - 1; i >= 0; --i) {
    same = (i + 1 < n && b[i + 1] == b[i]) ? same + 1 : 1;
    if (same == 1) repeats.clear();
    repeats.add(i + 1);
    literals.add(i + 1);
    const int r = repeats.least_up_to(i + std::min(same, LONGEST_PACKET));
    const int l = literals.least_up_to(std::min(n, i + LONGEST_PACKET));
    const int repeat_cost = 2 + cost[r];
    const int literal_cost = 2 + through[l] - i;
    if (repeat_cost <= literal_cost) {
      cost[i] = repeat_cost;
      take[i] = r - i;
    } else {
      cost[i] = literal_cost;
      take[i] = -(l - i);
    }
    through[i] = i + cost[i];
  }
  std::vector<std::uint8_t> packed;
  packed.reserve(static_cast<std::size_t>(cost[0]));
  for (int i = 0; i < n;) {
    const int m = take[i];
    if (m > 0) {
      packed.push_back(static_cast<std::uint8_t>(m));
      packed.push_back(b[i]);
      i += m;
    } else {
      packed.push_back(0);
      packed.push_back(static_cast<std::uint8_t>(-m));
      packed.insert(packed.end(), bytes.begin() + i, bytes.begin() + i - m);
      i -= m;
    }
  }
  return packed;
}

}  // namespace vorn2::authoring
