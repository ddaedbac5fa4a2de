#pragma once
#include <chrono>
#include <functional>
#include <optional>

#include "frontend/common/key_names.h"
#include "frontend/common/session_recorder.h"
#include "game/game.h"
#include "platform/machine.h"

namespace vorn2 {

// The one way a host's input reaches the program: key presses, the pointer
// walk of a click or tap, the joystick and pauses. A press goes into the
// keyboard's type-ahead at once; with a session recorder in between, the
// recorder gives the presses and the stick at the program's polls and writes
// them down as a headless script.
class InputFeed {
 public:
  explicit InputFeed(Machine& machine, SessionRecorder* recorder = nullptr);

  // Where the game's pointer stands while it waits for a choice; nothing
  // elsewhere. A click walks the pointer from there.
  std::function<std::optional<PointerCell>()> choice_pointer;

  // A key press of the player's; dropped when the type-ahead is full.
  void press(const KeyBytes& key);
  // What the program has not read yet is dropped and `key` pressed alone.
  void press_alone(const KeyBytes& key);
  // The pointer to `cell` of the logical screen, and a choice there when
  // `choose`. Where the game shows no pointer a click is the choose key
  // alone; a click off the logical screen (no cell) only chooses there.
  void point(std::optional<PointerCell> cell, bool choose);
  // The joystick as the player holds it now.
  void hold(const JoystickInput& stick);
  // The player paused the game for `pause` of wall-clock time: it passes the
  // machine by.
  void pause(std::chrono::steady_clock::duration pause);

  // The program polls with nothing waiting: the next keys of a walk, then the
  // recorder's turn.
  void poll();
  // Presses or a walk the program has not been given yet.
  bool pending() const;

 private:
  struct Target {
    std::optional<PointerCell> cell;
    bool choose = false;
  };

  // The keys that walk the pointer towards the target, put in as the buffer
  // empties; a click chooses once the pointer stands there.
  void walk();
  bool presses_waiting() const;

  Machine& machine_;
  SessionRecorder* recorder_;
  std::optional<Target> target_;
  std::optional<PointerCell> walked_from_;  // where the last part of a long walk began
};

}  // namespace vorn2
