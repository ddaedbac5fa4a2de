/*
 * Keeps at most one SDL pad open and turns its present state into joystick input for the game
 * port. Device events open and close pads, while input() polls the open one and scales what it
 * reads. A controller and a plain joystick are read differently but fill the same PadReading.
 */
#include "frontend/sdl/gamepad.h"

#include <algorithm>

namespace vorn2 {

namespace {

// SDL's range is uneven: -32768 / 32767 falls just below -1, so the result is clamped.
double axis(std::int16_t value) { return std::clamp(value / 32767.0, -1.0, 1.0); }

double direction(double stick, bool negative, bool positive) {
  // One pressed direction overrides the stick. Both or neither leave the stick's value in force.
  if (negative != positive) return negative ? -1.0 : 1.0;
  return stick;
}

}  // namespace

JoystickInput joystick_input(const PadReading& pad) {
  JoystickInput input;
  input.connected = true;
  input.x = direction(axis(pad.x), pad.left, pad.right);
  input.y = direction(axis(pad.y), pad.up, pad.down);
  input.button1 = pad.first;
  input.button2 = pad.second;
  return input;
}

Gamepad::~Gamepad() { close(); }

void Gamepad::open_first() {
  // A pad that fails to open leaves attached() false, so the next one is tried.
  for (int i = 0; i < SDL_NumJoysticks() && !attached(); ++i) open(i);
}

void Gamepad::handle(const SDL_Event& event) {
  if (event.type == SDL_JOYDEVICEADDED && !attached()) {
    // For an added device `which` is a device index, but for a removed one it is an instance id,
    // hence the comparison with id_ below.
    open(event.jdevice.which);
  } else if (event.type == SDL_JOYDEVICEREMOVED && attached() && event.jdevice.which == id_) {
    close();
    // Another pad may still be plugged in and can take over at once.
    open_first();
  }
}

void Gamepad::open(int device_index) {
  if (SDL_IsGameController(device_index)) {
    controller_ = SDL_GameControllerOpen(device_index);
    joystick_ = controller_ ? SDL_GameControllerGetJoystick(controller_) : nullptr;
  } else {
    joystick_ = SDL_JoystickOpen(device_index);
  }
  id_ = joystick_ ? SDL_JoystickInstanceID(joystick_) : -1;
}

void Gamepad::close() {
  // A controller owns its joystick, so closing the controller is enough and joystick_ must not be
  // closed as well.
  if (controller_) {
    SDL_GameControllerClose(controller_);
  } else if (joystick_) {
    SDL_JoystickClose(joystick_);
  }
  controller_ = nullptr;
  joystick_ = nullptr;
  id_ = -1;
}

// Needs an attached pad, which input() makes sure of.
PadReading Gamepad::read() const {
  PadReading pad;
  if (controller_) {
    SDL_GameController* c = controller_;
    pad.x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    pad.y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
    pad.up = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP);
    pad.down = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    pad.left = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    pad.right = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pad.first = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_A);
    pad.second = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_B);
    return pad;
  }
  SDL_Joystick* j = joystick_;
  // With fewer than two axes the stick stays at 0, its centre.
  if (SDL_JoystickNumAxes(j) >= 2) {
    pad.x = SDL_JoystickGetAxis(j, 0);
    pad.y = SDL_JoystickGetAxis(j, 1);
  }
  if (SDL_JoystickNumHats(j) >= 1) {
    // The hat is a set of bits, so a diagonal sets two directions together.
    const Uint8 hat = SDL_JoystickGetHat(j, 0);
    pad.up = hat & SDL_HAT_UP;
    pad.down = hat & SDL_HAT_DOWN;
    pad.left = hat & SDL_HAT_LEFT;
    pad.right = hat & SDL_HAT_RIGHT;
  }
  pad.first = SDL_JoystickGetButton(j, 0);
  pad.second = SDL_JoystickGetButton(j, 1);
  return pad;
}

JoystickInput Gamepad::input() const { return attached() ? joystick_input(read()) : JoystickInput{}; }

}  // namespace vorn2
