/*
 * Measures a stick by counting reads, not elapsed time: write() loads a count for each axis of
 * joystick B, and each read() uses up one of both. A caller therefore has to write before every
 * measurement and poll both axes in the same loop.
 */
#include "platform/game_port.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vorn2 {

int GamePort::reads_for(double position) {
  // The clamp keeps the count between 12 and 132, so even full deflection leaves a pulse to
  // measure; 0.5 gives 72 + 30 = 102 reads.
  const double p = std::clamp(position, -1.0, 1.0);
  return static_cast<int>(std::lround(CENTRE_READS + SWING_READS * p));
}

void GamePort::write() {
  fired_ = true;
  remaining_x_ = joystick_b.connected ? reads_for(joystick_b.x) : INT_MAX;
  remaining_y_ = joystick_b.connected ? reads_for(joystick_b.y) : INT_MAX;
}

std::uint8_t GamePort::read() {
  // Joystick A: never connected, its one-shots stay high once fired; its
  // buttons read released.
  std::uint8_t value = fired_ ? 0x33 : 0x30;
  auto one_shot = [](int& remaining) {
    if (remaining <= 0) return false;
    if (remaining != INT_MAX) --remaining;
    return true;
  };
  if (one_shot(remaining_x_)) value |= 0x04;
  if (one_shot(remaining_y_)) value |= 0x08;
  const bool connected = joystick_b.connected;
  if (!(connected && joystick_b.button1)) value |= 0x40;
  if (!(connected && joystick_b.button2)) value |= 0x80;
  return value;
}

}  // namespace vorn2
