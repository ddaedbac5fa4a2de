#pragma once
#include <cstdint>

namespace vorn2 {

// What the host holds on joystick B: axes in -1..1, buttons pressed or not.
struct JoystickInput {
  bool connected = false;
  double x = 0.0;
  double y = 0.0;
  bool button1 = false;
  bool button2 = false;
};

// Game port 201h. A write fires the four one-shots; each axis bit then reads
// 1 for a number of reads set by the axis position and 0 after. An axis with
// no stick connected never falls. Bits 4..7 are the buttons, 0 when pressed.
// Joystick A is never connected; the host drives joystick B (bits 2, 3, 6, 7).
class GamePort {
 public:
  // Reads for which an axis bit stays 1: centred sticks give CENTRE_READS,
  // full deflection CENTRE_READS -/+ SWING_READS.
  static constexpr int CENTRE_READS = 72;
  static constexpr int SWING_READS = 60;

  JoystickInput joystick_b;

  void write();
  std::uint8_t read();

  // Number of reads for which an axis at `position` keeps its bit at 1.
  static int reads_for(double position);

 private:
  int remaining_x_ = 0;
  int remaining_y_ = 0;
  bool fired_ = false;
};

}  // namespace vorn2
