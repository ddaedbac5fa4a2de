/*
 * Checks how joystick_input turns the raw state of a pad into the two axes and two buttons of a PC
 * joystick.
 */
#include <gtest/gtest.h>

#include "frontend/sdl/gamepad.h"

namespace vorn2 {
namespace {

TEST(SdlGamepad, TheStickGivesTheAxesAndTheDpadFullDeflection) {
  const struct {
    PadReading pad;
    // Negative y is up. The raw range is uneven, -32768 to 32767, yet both ends must give full
    // deflection.
    double x, y;
  } cases[] = {
      {{}, 0.0, 0.0},
      {{.x = 32767, .y = -32768}, 1.0, -1.0},
      {{.x = -16384, .y = 16384}, -0.5, 0.5},
      {{.up = true}, 0.0, -1.0},
      {{.down = true, .left = true}, -1.0, 1.0},
      // The d-pad wins over the stick on its axis only.
      {{.x = 20000, .y = 9000, .left = true}, -1.0, 9000 / 32767.0},
      {{.x = -32768, .right = true}, 1.0, 0.0},
      // Both ways at once cancel out, leaving the stick.
      {{.x = 8192, .left = true, .right = true}, 0.25, 0.0},
  };
  for (const auto& c : cases) {
    const JoystickInput input = joystick_input(c.pad);
    // Even a pad at rest counts as connected.
    EXPECT_TRUE(input.connected);
    // The tolerance absorbs the uneven range: 16384 / 32767 is 0.500015.
    EXPECT_NEAR(input.x, c.x, 1e-4);
    EXPECT_NEAR(input.y, c.y, 1e-4);
    EXPECT_FALSE(input.button1);
    EXPECT_FALSE(input.button2);
  }
}

TEST(SdlGamepad, TheFirstTwoButtonsAreTheJoysticksTwo) {
  EXPECT_TRUE(joystick_input({.first = true}).button1);
  // Checking the other button as well would show a swapped or shared mapping.
  EXPECT_FALSE(joystick_input({.first = true}).button2);
  EXPECT_TRUE(joystick_input({.second = true}).button2);
  EXPECT_FALSE(joystick_input({.second = true}).button1);
}

}  // namespace
}  // namespace vorn2
