#include "input/keyboard.h"

#include "core/engine.h"
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/memory.h"

namespace vorn2 {

// A waiting key wins; only when none waits is the joystick asked. A typed FFh
// is handed on as it is and so reads as NO_INPUT.
std::uint8_t poll_input(Engine& e) {
  if (const auto key = dos_direct_input(e.machine)) return *key;
  return poll_joystick(e);
}

std::uint8_t wait_input(Engine& e) {
  std::uint8_t code = NO_INPUT;
  while ((code = poll_input(e)) == NO_INPUT) {
    // Without a game adapter a poll asks the console alone, so the polls that
    // can only find nothing there pass at once, their time with them.
    if ((memory_read16(e.machine, 0, EQUIPMENT_ADDRESS) & EQUIPMENT_GAME_ADAPTER) == 0) {
      dos_pass_empty_polls(e.machine);
    }
  }
  return code;
}

void flush_keyboard(Engine& e) { dos_flush_keyboard(e.machine); }

// The two codes of an extended key pass through here one by one, so a scan
// code that happens to be a digit code is taken as that digit.
std::uint8_t wait_digit_or_escape(Engine& e) {
  for (;;) {
    const std::uint8_t code = wait_input(e);
    if ((code >= '0' && code <= '9') || code == KEY_ESCAPE) return code;
  }
}

}  // namespace vorn2
