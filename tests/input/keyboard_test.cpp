/*
 * Checks how the input functions consume bytes from the machine's keyboard buffer. A test queues
 * bytes with type(), calls a poll, wait or flush, and compares the byte returned and what is left.
 * A poll that finds nothing calls the host's idle(), and the fixture's host throws ProgramExit
 * there, so an expected throw means that the buffer ran dry.
 */
#include "input/keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/engine.h"
#include "platform/host.h"
#include "platform/ports.h"

namespace vorn2 {
namespace {

// A host with nothing more to give: a wait that finds the buffer empty ends
// the run instead of spinning for ever.
struct NoMoreKeys final : Host {
  void idle(Machine&) override { throw ProgramExit{-1}; }
};

class KeyboardTest : public ::testing::Test {
 protected:
  KeyboardTest() : machine(MachineConfig{}), engine(machine) {
    machine.host = &host;
    // Count every access to the game port.
    attach_port(
        machine, 0x201,
        [this] {
          ++port_accesses;
          return machine.game_port.read();
        },
        [this](std::uint8_t) {
          ++port_accesses;
          machine.game_port.write();
        });
  }
  void type(const std::vector<std::uint8_t>& bytes) {
    // Cases such as {'0', '1'} leave a byte behind, which the next case would otherwise read
    // first.
    machine.keyboard.clear();
    machine.keyboard.type(bytes);
  }

  NoMoreKeys host;
  Machine machine;
  Engine engine;
  int port_accesses = 0;
};

TEST_F(KeyboardTest, AnExtendedKeyArrivesInTwoReads) {
  type({0x00, 0x48});
  EXPECT_EQ(poll_input(engine), 0x00);
  EXPECT_EQ(poll_input(engine), 0x48);
  EXPECT_THROW(poll_input(engine), ProgramExit);
}

TEST_F(KeyboardTest, WithoutAGameAdapterNothingWaitingIsNoInputAndThePortIsNeverTouched) {
  // With no host to throw, an empty poll returns NO_INPUT and the loop can run on.
  machine.host = nullptr;
  machine.game_port.joystick_b = {true, -1.0, -1.0, true, false};
  for (int i = 0; i < 100; ++i) EXPECT_EQ(poll_input(engine), NO_INPUT);
  EXPECT_EQ(port_accesses, 0);
  EXPECT_EQ(engine.input.joystick_skip_count, 0);
}

TEST_F(KeyboardTest, ATypedFFIsLost) {
  type({0xFF, 'a'});
  EXPECT_EQ(wait_input(engine), 'a');
  // With nothing behind the FFh, the wait drops it and goes on polling until the host throws.
  type({0xFF});
  EXPECT_THROW(wait_input(engine), ProgramExit);
}

TEST_F(KeyboardTest, WaitInputKeepsPollingUntilSomethingComes) {
  struct LateKey final : Host {
    int idles = 0;
    void idle(Machine& m) override {
      // The key arrives during the fiftieth idle, so 50 empty polls cost POLL_CYCLES each and the
      // poll that finds the key adds no time.
      if (++idles == 50) m.keyboard.type({'q'});
    }
  } late;
  machine.host = &late;
  const std::uint64_t before = machine.now();
  EXPECT_EQ(wait_input(engine), 'q');
  EXPECT_EQ(late.idles, 50);
  EXPECT_EQ(machine.now() - before, 50u * POLL_CYCLES);
}

TEST_F(KeyboardTest, FlushDropsTheTypeAhead) {
  type({'a', 0x00, 0x48});
  flush_keyboard(engine);
  EXPECT_TRUE(machine.keyboard.empty());
}

TEST_F(KeyboardTest, WaitDigitOrEscapeTakesOnlyDigitsAndEscape) {
  struct Case {
    std::vector<std::uint8_t> typed;
    std::uint8_t result;
    std::size_t left;
  };
  // '/' and ':' are the ASCII neighbours of '0' and '9', so they test both ends of the digit
  // range.
  const Case cases[] = {
      {{'3'}, '3', 0},
      {{'0', '1'}, '0', 1},
      {{'9'}, '9', 0},
      {{0x1B, '4'}, 0x1B, 1},
      {{'a', 'Z', '/', ':', 0x0D, 0x20, '7'}, '7', 0},
      // Cursor and function keys: prefix and scan code both dropped.
      {{0x00, 0x48, 0x00, 0x3B, 0x00, 0x53, '2'}, '2', 0},
      // Alt+B sends scan code 30h, which reads as "0"; scan code 1Bh as Escape.
      {{0x00, 0x30}, '0', 0},
      {{0x00, 0x1B}, 0x1B, 0},
      {{0xFF, '8'}, '8', 0},
  };
  for (const Case& c : cases) {
    type(c.typed);
    EXPECT_EQ(wait_digit_or_escape(engine), c.result) << int(c.typed.front());
    EXPECT_EQ(machine.keyboard.size(), c.left);
  }
}

}  // namespace
}  // namespace vorn2
