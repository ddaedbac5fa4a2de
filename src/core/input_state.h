#pragma once
#include <cstdint>

namespace vorn2 {

struct InputState {
  std::uint8_t last_key = 1;
  std::uint8_t joystick_absent = 0;
  std::uint8_t joystick_skip_count = 0;
  std::int16_t replay_pause_length = 2000;
  // Whether the last choice appended a pair to the input record, so that the
  // main loop can take back exactly that pair.
  bool choice_recorded = false;
  // The disk-error prompt waits for a key: a host that cannot ask the game's
  // quit there ends the run on a close instead of giving the close as a key.
  bool disk_prompt_showing = false;
};

}  // namespace vorn2
