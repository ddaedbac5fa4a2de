/*
 * Holds input values that must last from one call to the next.
 */
#pragma once
#include <cstdint>

namespace vorn2 {

struct InputState {
  std::uint8_t last_key = 1;
  std::uint8_t joystick_absent = 0;
  std::uint8_t joystick_skip_count = 0;
  std::int16_t replay_pause_length = 2000;
};

}  // namespace vorn2
