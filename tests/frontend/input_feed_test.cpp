/*
 * Clicks, motion, key presses and a held stick go into an InputFeed, and the bytes that come out
 * in the emulated keyboard are compared. A click or motion becomes arrow keys leading from the
 * pointer's cell to the target, worked out in poll(). No program reads the keyboard here, so a
 * test calls clear() to stand for the keys having been read, and the pointer stays where the test
 * put it.
 */
#include "frontend/common/input_feed.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <sstream>

namespace vorn2 {
namespace {

using Bytes = std::deque<std::uint8_t>;

// A feed on a bare machine, with the pointer where the test puts it.
struct Fed {
  explicit Fed(SessionRecorder* recorder = nullptr) : feed(machine, recorder) {
    // The lambda keeps the address of this object and reads the pointer when asked, so a test may
    // change it after construction, but a Fed must not be copied or moved.
    feed.choice_pointer = [this] { return pointer; };
  }
  Machine machine{{}};
  std::optional<PointerCell> pointer = PointerCell{5, 5};
  // Declared after the machine, which the feed is constructed with and which therefore has to
  // exist first.
  InputFeed feed;
};

// Cells are row, then column. From {5,5} to {6,7} is one down and two right: PgDn goes one
// diagonally, Right covers the remaining column, and Enter chooses.
TEST(InputFeed, AClickWalksFromWhereThePointerStandsAndChoosesThere) {
  const struct {
    const char* what;
    std::optional<PointerCell> pointer;
    std::optional<PointerCell> clicked;
    Bytes keys;
  } cases[] = {
      {"a walk, then Enter", PointerCell{5, 5}, PointerCell{6, 7}, {0, 0x51, 0, 0x4D, 0x0D}},
      {"the pointer's own cell", PointerCell{5, 5}, PointerCell{5, 5}, {0x0D}},
      {"no pointer shown: the choose key alone", std::nullopt, PointerCell{20, 30}, {0x0D}},
      {"off the logical screen, no pointer: it chooses", std::nullopt, std::nullopt, {0x0D}},
      {"off the logical screen at a choice: nothing", PointerCell{5, 5}, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    Fed f;
    f.pointer = c.pointer;
    f.feed.point(c.clicked, true);
    // Even a click that will yield no keys counts as pending until a poll has dealt with it.
    EXPECT_TRUE(f.feed.pending()) << c.what;
    f.feed.poll();
    EXPECT_EQ(f.machine.keyboard.waiting(), c.keys) << c.what;
    EXPECT_FALSE(f.feed.pending()) << c.what;
  }
}

TEST(InputFeed, MotionMovesThePointerButNeverOvertakesAClick) {
  Fed f;
  f.feed.point(PointerCell{5, 3}, true);
  f.feed.point(PointerCell{5, 9}, false);
  f.feed.poll();
  // The later motion to column 9 leaves the click's target alone: two steps left from column 5 to
  // 3, then Enter.
  EXPECT_EQ(f.machine.keyboard.waiting(), (Bytes{0, 0x4B, 0, 0x4B, 0x0D}));
  f.machine.keyboard.clear();
  f.feed.point(PointerCell{4, 5}, false);
  f.feed.poll();
  EXPECT_EQ(f.machine.keyboard.waiting(), (Bytes{0, 0x48})) << "motion walks without choosing";
}

TEST(InputFeed, AWalkWaitsForTheKeysBeforeItToBeRead) {
  Fed f;
  f.feed.press({'a'});
  f.feed.point(PointerCell{5, 6}, true);
  f.feed.poll();
  // The unread key could still move the pointer, so the walk is held back until the keyboard is
  // empty.
  EXPECT_EQ(f.machine.keyboard.waiting(), Bytes{'a'});
  f.machine.keyboard.clear();
  f.feed.poll();
  EXPECT_EQ(f.machine.keyboard.waiting(), (Bytes{0, 0x4D, 0x0D}));
}

TEST(InputFeed, PressingAloneDropsWhatWaitsAndTheWalk) {
  Fed f;
  f.feed.press({'a'});
  f.feed.point(PointerCell{9, 9}, true);
  f.feed.press_alone({0x1B});
  EXPECT_FALSE(f.feed.pending());
  f.feed.poll();
  EXPECT_EQ(f.machine.keyboard.waiting(), Bytes{0x1B});
}

TEST(InputFeed, WithARecorderPressesAndTheStickReachTheProgramAtItsPolls) {
  std::ostringstream script;
  SessionRecorder recorder([&script](std::string_view text) { script << text; }, 'E', true, {});
  Fed f(&recorder);
  f.feed.press({'a'});
  f.feed.press({'b'});
  f.feed.hold({true, 1.0, 0.0, false, false});
  EXPECT_TRUE(f.machine.keyboard.empty());
  EXPECT_FALSE(f.machine.game_port.joystick_b.connected);
  EXPECT_TRUE(f.feed.pending());
  f.feed.poll();
  // One press is given per poll, so the second stays pending although both were made before it.
  EXPECT_EQ(f.machine.keyboard.waiting(), Bytes{'a'});
  EXPECT_TRUE(f.machine.game_port.joystick_b.connected);
  f.machine.keyboard.clear();
  f.feed.poll();
  EXPECT_EQ(f.machine.keyboard.waiting(), Bytes{'b'});
  EXPECT_FALSE(f.feed.pending());
  recorder.ended(0);
  // The stick was held after both presses, yet its line comes first, ahead of the key given in the
  // same poll.
  EXPECT_NE(script.str().find("joy 1 0 0 0\nkey a\n"), std::string::npos) << script.str();
}

TEST(InputFeed, APauseLetsTheWallClockPassTheMachineBy) {
  Fed f;
  const auto origin = f.machine.wall_origin();
  f.feed.pause(std::chrono::seconds(3));
  // Moving the origin forward by the length of the pause keeps that time from counting as machine
  // time to catch up.
  EXPECT_EQ(f.machine.wall_origin() - origin, std::chrono::seconds(3));
}

}  // namespace
}  // namespace vorn2
