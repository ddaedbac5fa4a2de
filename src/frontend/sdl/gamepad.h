#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/game_port.h"

namespace vorn2 {

// What a pad's controls read, in SDL's units: the left stick (or a plain
// joystick's first two axes), the d-pad (or its first hat), and A and B (or
// its first two buttons).
struct PadReading {
  std::int16_t x = 0;
  std::int16_t y = 0;
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
  bool first = false;
  bool second = false;
};

// Joystick B as the game port sees it while this pad is attached: the stick
// in -1..1, a pressed d-pad direction at full deflection on its axis.
JoystickInput joystick_input(const PadReading& pad);

// The pad that stands in for joystick B: the first one attached, as an SDL
// game controller when SDL knows its layout, else as a plain joystick.
class Gamepad {
 public:
  Gamepad() = default;
  ~Gamepad();
  Gamepad(const Gamepad&) = delete;
  Gamepad& operator=(const Gamepad&) = delete;

  // Opens the first attached pad when none is open.
  void open_first();
  // Follows pads being plugged in and pulled out.
  void handle(const SDL_Event& event);

  bool attached() const { return joystick_ != nullptr; }
  // Joystick B now: not connected while no pad is attached.
  JoystickInput input() const;

 private:
  void open(int device_index);
  void close();
  PadReading read() const;

  SDL_GameController* controller_ = nullptr;
  SDL_Joystick* joystick_ = nullptr;  // the plain joystick, or the controller's own
  SDL_JoystickID id_ = -1;
};

}  // namespace vorn2
