/*
 * Checks the list of distinct states: insert says whether a state is new, and the index gives the
 * states back in the order they first came in. The tests use states that differ in very few bytes,
 * so a byte left out of the comparison would show as a refused insert.
 */
#include "studio/reached_states.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace vorn2::studio {
namespace {

// A state whose bytes are all zero but byte `at`, which is `value`.
PackedState with_byte(std::size_t at, std::uint8_t value) {
  PackedState s;
  auto* bytes = reinterpret_cast<std::uint8_t*>(&s);
  bytes[at] = value;
  return s;
}

TEST(ReachedStates, KeepsEachStateOnceInTheOrderReachedThroughEveryGrowth) {
  ReachedStates reached;
  std::vector<PackedState> added;
  for (std::size_t at = 0; at < sizeof(PackedState); ++at) {
    // The values run 1, 4, 7 up to 253, 85 for each byte; 0 is left out because it gives the same
    // all-zero state at every position.
    for (int value = 1; value < 256; value += 3) added.push_back(with_byte(at, static_cast<std::uint8_t>(value)));
  }
  for (const PackedState& s : added) EXPECT_TRUE(reached.insert(s));
  for (const PackedState& s : added) EXPECT_FALSE(reached.insert(s));
  ASSERT_EQ(reached.size(), added.size());
  for (std::size_t i = 0; i < added.size(); ++i) {
    EXPECT_EQ(std::memcmp(&reached[i], &added[i], sizeof(PackedState)), 0) << i;
  }
}

TEST(ReachedStates, StatesDifferingInAnyOneByteAreTwo) {
  for (std::size_t at = 0; at < sizeof(PackedState); ++at) {
    ReachedStates reached;
    EXPECT_TRUE(reached.insert(with_byte(at, 0)));
    EXPECT_TRUE(reached.insert(with_byte(at, 0x80))) << "byte " << at;
    EXPECT_FALSE(reached.insert(with_byte(at, 0)));
    EXPECT_EQ(reached.size(), 2u);
  }
}

}  // namespace
}  // namespace vorn2::studio
