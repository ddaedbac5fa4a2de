#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/common/key_names.h"
#include "frontend/common/pointer_keys.h"
#include "frontend/common/speaker_synth.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace vorn2 {

// Thrown from the host when the page replaces the running program; caught
// where the program was started.
struct RunReplaced {};

// The program in a browser tab, in real time: the page's keys, clicks, taps
// and gamepad as the player's input (a click walks the pointer there with the
// cursor keys and chooses with Enter), the picture handed to the page when it changed, the
// speaker synthesized for the page's audio, and a waiting program asleep (the tab
// runs its events meanwhile) until the wall clock catches up with it.
class WebHost final : public Host {
 public:
  // At most so many bytes wait in the keyboard buffer, as in the BIOS
  // type-ahead of 15 keys; a press that does not fit is dropped.
  static constexpr std::size_t TYPE_AHEAD_BYTES = 30;

  // Where the game's pointer stands now, for the walk of a click; nothing
  // while the pointer is hidden (a page waiting for any key), when a click
  // only chooses.
  std::function<std::optional<PointerCell>()> pointer_cell;

  // Real time, and a game port when the page has a pad.
  static void configure(MachineConfig& config, bool game_port);
  void attach(Machine& machine);

  void idle(Machine& machine) override;
  void busy(Machine& machine) override;
  void terminating(Machine& machine, int status) override;
  // A file the program cannot open or create is named on the page until one opens.
  void file_access(Machine& machine, std::string_view name, FileAccess access, bool done) override;

  // The program polled with nothing waiting and has read every key the page
  // gave, the presses of its clicks included.
  bool waiting() const { return waiting_; }

 private:
  // The keys, taps and pad the page has seen since the program last slept.
  void take_page_events(Machine& m);
  // The next press of a tap's walk, once the program has read the last one.
  void give_press(Machine& m);
  // The presses that walk the pointer to a tapped cell and choose there.
  void tap(const Machine& m);
  // The picture to the page, at most 60 times a second and only after the
  // adapter changed.
  void present(Machine& m);
  void feed_sound(Machine& m);
  // Lets the tab run its events and draw; the program's clock follows the wall.
  void yield(Machine& m, int milliseconds);

  bool waiting_ = false;
  bool polled_since_tick_ = false;
  bool page_events_due_ = true;
  // Presses of clicks and taps, given one at a time as the program polls.
  std::deque<KeyBytes> presses_;
  std::uint64_t next_frame_ = 0;
  std::optional<std::uint64_t> shown_changes_;  // the adapter's changes() at the picture last shown
  std::optional<SpeakerSynth> synth_;
  std::vector<std::int16_t> samples_;
  std::vector<float> levels_;
  std::uint64_t last_yield_ = 0;
  std::string file_failure_;  // what the page names, empty when all is well
};

}  // namespace vorn2
