#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "frontend/common/key_names.h"
#include "frontend/common/saved_slots.h"
#include "platform/machine.h"

namespace vorn2 {

// Gives a player's input to the program the way a headless script gives
// its commands, and writes it as that script: a key press or a change of the
// joystick reaches the program only when it polls with nothing waiting, one
// press at a time, and each line follows a "wait Nticks" for the simulated
// time since the line before. The machine's clock must be virtual (time
// passes by the polls alone), so that the script played headless on the same
// game folder and adapter, with the saved games it carries, is the session.
class SessionRecorder {
 public:
  // Where the script goes: each call a piece of it, to be kept at once.
  using Writer = std::function<void(std::string_view)>;
  // Writes the script's head: how to play it, and `slots`, the saved games
  // the session may restore, inline. `game_port`: the machine has one, so
  // the joystick is recorded.
  SessionRecorder(Writer write, char display_letter, bool game_port, const std::vector<SavedSlot>& slots);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // A key press of the player, given in turn; a press that no script line
  // can name is dropped.
  void press(const KeyBytes& key);
  // The presses not given yet are dropped.
  void drop_presses();
  std::size_t presses_waiting() const;
  // The joystick as the player holds it now.
  void hold(const JoystickInput& stick);
  // A dump of the screen and the state, taken in turn among the presses by
  // `dump`, which writes the host's own files and returns the name the
  // script's "shot NAME.png" and "state NAME.json" take.
  void ask_dump();
  std::function<std::string(Machine&)> dump;

  // The program polls with nothing waiting: the joystick, then the dumps
  // due, then at most one press.
  void idle(Machine& m);
  // The program ends with `status`.
  void ended(int status);
  // Between polls, for a copy of the script taken while the session goes on:
  // writes the presses given so far and, unless a press is still being read,
  // the "wait" to the last poll, so that a "state" line put at the copy's end
  // dumps the program as it stands there.
  void catch_up();

 private:
  struct DumpRequest {};
  using Item = std::variant<KeyBytes, DumpRequest>;

  // The "wait" that brings a headless run from the line before to the poll
  // at `now`, whose poll before was at `after`.
  void wait_until(std::uint64_t now, std::uint64_t after);
  void line(const std::string& text);
  void flush_key();

  Writer write_;
  bool game_port_;
  std::deque<Item> items_;
  std::optional<JoystickInput> held_;
  std::optional<JoystickInput> given_;
  // When a headless run reaches the next line: the poll after a key press
  // has been read, or the poll of the line before.
  std::uint64_t anchor_ = 0;
  bool anchor_due_ = true;
  std::uint64_t last_idle_ = 0;
  std::uint64_t idle_before_last_ = 0;
  // The key line being written, for presses of the same key in a row.
  std::string key_;
  int key_count_ = 0;
  bool ended_ = false;
};

// "wait" ticks for a run that waits from `from` and must next act at the
// first poll after `after` (the last poll before the one at `from` +
// `cycles`): the shortest decimal that does, in the script's own reading.
std::string ticks_between(std::uint64_t cycles, std::uint64_t after);

}  // namespace vorn2
