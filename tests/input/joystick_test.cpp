/*
 * Polls a simulated stick on port 201h and checks the codes returned, the input state kept in the
 * engine and the traffic on the port. The fixture routes the port through counting handlers; a
 * test places the stick with hold(), calls a poll or read function and compares the outcome. A
 * write fires the one-shots, and the reads after it time how long they stay high. The counters add
 * up across calls, so a test that measures one poll clears them first with reset_counts().
 */
#include <gtest/gtest.h>

#include "core/engine.h"
#include "input/keyboard.h"
#include "platform/ports.h"

namespace vorn2 {
namespace {

MachineConfig with_game_port() {
  MachineConfig c;
  c.game_port = true;
  return c;
}

// A machine with a game adapter, whose port 201h counts its reads and writes
// and notes whether any access came with interrupts enabled.
class JoystickTest : public ::testing::Test {
 protected:
  JoystickTest() : machine(with_game_port()), engine(machine) {
    attach_port(
        machine, 0x201,
        [this] {
          ++reads;
          if (machine.interrupts_enabled) ++accesses_with_interrupts;
          return machine.game_port.read();
        },
        [this](std::uint8_t) {
          ++writes;
          if (machine.interrupts_enabled) ++accesses_with_interrupts;
          machine.game_port.write();
        });
  }
  void hold(double x, double y, bool button1 = false, bool button2 = false) {
    machine.game_port.joystick_b = {true, x, y, button1, button2};
  }
  void reset_counts() { reads = writes = accesses_with_interrupts = 0; }

  // Declared before engine because members are built in declaration order and engine is
  // constructed from it.
  Machine machine;
  Engine engine;
  long reads = 0;
  long writes = 0;
  long accesses_with_interrupts = 0;
};

TEST_F(JoystickTest, AnAdapterWithoutAJoystickTimesOutAtEveryPollAndGivesNothing) {
  for (int poll = 1; poll <= 30; ++poll) {
    reset_counts();
    EXPECT_EQ(poll_input(engine), NO_INPUT);
    EXPECT_EQ(engine.input.joystick_absent, 1);
    // The presence test alone: one write, the full 65536 reads.
    EXPECT_EQ(writes, 1) << poll;
    EXPECT_EQ(reads, 65536) << poll;
  }
  EXPECT_EQ(read_joystick(engine), 0);
  // Covers the accesses since the last reset_counts(), which are those of the thirtieth poll and
  // of the read just above.
  EXPECT_EQ(accesses_with_interrupts, 0);
  EXPECT_TRUE(machine.interrupts_enabled);
}

TEST_F(JoystickTest, AButtonWinsOverADirectionAndLeavesLastKey) {
  for (const bool first : {true, false}) {
    Engine fresh(machine);
    fresh.input.last_key = 0x61;
    // One button is down in each pass. The stick is also held up and right, which alone would give
    // 49h, so 20h shows that the button wins.
    hold(1.0, -1.0, first, !first);
    EXPECT_EQ(poll_joystick(fresh), 0x20);
    EXPECT_EQ(fresh.input.last_key, 0x61);
  }
}

TEST_F(JoystickTest, EachDirectionGivesItsCursorKeyWithLastKeyZero) {
  struct Case {
    double x, y;
    std::uint8_t bits, code;
  };
  // The bits are 01h up, 02h down, 04h right and 08h left, and a diagonal combines two: (1, -1)
  // gives 04h | 01h = 05h.
  const Case cases[] = {
      {0, -1, 0x01, 0x48}, {0, 1, 0x02, 0x50}, {1, 0, 0x04, 0x4D},   {-1, 0, 0x08, 0x4B},
      {1, -1, 0x05, 0x49}, {1, 1, 0x06, 0x51}, {-1, -1, 0x09, 0x47}, {-1, 1, 0x0A, 0x4F},
  };
  for (const Case& c : cases) {
    hold(c.x, c.y);
    Engine fresh(machine);
    joystick_presence_test(fresh);
    EXPECT_EQ(read_joystick(fresh), c.bits) << c.x << "," << c.y;
    fresh.input.last_key = 1;
    EXPECT_EQ(poll_joystick(fresh), c.code) << c.x << "," << c.y;
    EXPECT_EQ(fresh.input.last_key, 0);
  }
}

TEST_F(JoystickTest, ACentredStickGivesNothing) {
  hold(0, 0);
  EXPECT_EQ(poll_input(engine), NO_INPUT);
  EXPECT_EQ(engine.input.last_key, 1);
  // A centred reading yields no key, yet it starts the skip period just as a deflected one does.
  EXPECT_EQ(engine.input.joystick_skip_count, JOYSTICK_SKIP);
}

TEST_F(JoystickTest, CountsUpTo48AreLowFrom96High) {
  // Axis positions whose one-shot stays high for exactly that many reads.
  auto position = [](int count) { return double(count - GamePort::CENTRE_READS) / GamePort::SWING_READS; };
  struct Case {
    int count;
    std::uint8_t x_bits, y_bits;
  };
  // 48 and 96 are the outermost counts that still register; 49 and 95 lie just inside the neutral
  // band, so a comparison off by one changes a result.
  const Case cases[] = {{48, 0x08, 0x01}, {49, 0, 0}, {95, 0, 0}, {96, 0x04, 0x02}};
  for (const Case& c : cases) {
    ASSERT_EQ(GamePort::reads_for(position(c.count)), c.count);
    hold(position(c.count), 0);
    EXPECT_EQ(read_joystick(engine), c.x_bits) << c.count;
    hold(0, position(c.count));
    EXPECT_EQ(read_joystick(engine), c.y_bits) << c.count;
  }
}

TEST_F(JoystickTest, TheFirstPollReadsTheStickAndTheNext25OnlyTestPresence) {
  hold(1.0, 0);
  // A read fires the one-shots twice more and counts both axes.
  EXPECT_EQ(poll_input(engine), 0x4D);
  EXPECT_EQ(writes, 3);
  for (int poll = 1; poll <= JOYSTICK_SKIP; ++poll) {
    reset_counts();
    EXPECT_EQ(poll_input(engine), NO_INPUT) << poll;
    EXPECT_EQ(writes, 1) << poll;
    EXPECT_EQ(engine.input.joystick_skip_count, JOYSTICK_SKIP - poll);
  }
  reset_counts();
  EXPECT_EQ(poll_input(engine), 0x4D);
  EXPECT_EQ(writes, 3);
  EXPECT_EQ(accesses_with_interrupts, 0);
  EXPECT_TRUE(machine.interrupts_enabled);
}

TEST_F(JoystickTest, AWaitingKeyIsTakenBeforeTheStickIsLookedAt) {
  hold(-1.0, -1.0);
  machine.keyboard.type({'k'});
  EXPECT_EQ(poll_input(engine), 'k');
  EXPECT_EQ(reads + writes, 0);
  // The buffer is empty now, so the stick still held up and left comes through as 47h.
  EXPECT_EQ(wait_input(engine), 0x47);
}

}  // namespace
}  // namespace vorn2
