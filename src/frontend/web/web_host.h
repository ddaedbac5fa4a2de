#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/common/input_feed.h"
#include "frontend/common/key_names.h"
#include "frontend/common/pointer_keys.h"
#include "frontend/common/session_recorder.h"
#include "frontend/common/sharp_scale.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace vorn2 {

// Thrown from the host when the page replaces the running program; caught
// where the program was started.
struct RunReplaced {};

// The program in a browser tab, in real time (or, for a recorded session, on
// a virtual clock kept to the wall's): the page's keys, clicks, taps
// and gamepad as the player's input (a click walks the pointer there with the
// cursor keys and chooses with Enter), the picture handed to the page when it changed, the
// speaker's tone events handed to the page's audio, and a waiting program asleep (the tab
// runs its events meanwhile) until the wall clock catches up with it, or,
// when nothing can happen before the player does something, until the page
// has an event for it.
class WebHost final : public Host {
 public:
  // Real time unless the session is recorded (a recorded session runs on the
  // virtual clock of a headless run, kept to the wall by the sleep of a
  // waiting program), and a game port when the page has a pad.
  static void configure(MachineConfig& config, bool game_port, bool recorded);
  // The host of `machine`; the page's input goes through `recorder` when
  // the session is recorded (the host was configured for it).
  void attach(Machine& machine, SessionRecorder* recorder = nullptr);
  // The page's input; its choice_pointer tells where the game's pointer
  // stands, for the walk of a tap.
  InputFeed& input() { return *input_; }
  // True while the program needs time to pass even with no input (its music
  // plays, a replay runs): a waiting program then wakes at each frame.
  std::function<bool()> needs_time;
  // The recording brought to the last poll, for the page to copy.
  void catch_up_recording();

  void idle(Machine& machine) override;
  std::uint64_t quiet_until(const Machine& machine) const override;
  void busy(Machine& machine) override;
  void working(Machine& machine) override;
  void terminating(Machine& machine, int status) override;
  // A file the program cannot open or create is named on the page until one opens.
  void file_access(Machine& machine, std::string_view name, FileAccess access, bool done) override;

  // The program polled with nothing waiting and has read every key the page
  // gave, the presses of its clicks included.
  bool waiting() const { return waiting_; }
  // The page runs while the program sleeps at a poll, not amid long work
  // (where a poll's sleep may come too): a recording caught up now ends
  // where the program stands.
  bool asleep_at_poll() const { return asleep_at_poll_; }
  // The picture last handed to the page as it shows it in an area of
  // width x height device pixels, by the window's sharp rule: RGBA bytes.
  const std::vector<std::uint8_t>& sharp_picture(int width, int height);

 private:
  // The keys, taps and pad the page has seen since the program last slept.
  void take_page_events(Machine& m);
  void hold_pad(const Machine& m);
  // The taps of the page, as the points of the logical screen they hit.
  void tap(const Machine& m);
  // The picture to the page, at most 60 times a second and only after the
  // adapter changed.
  void present(Machine& m);
  void feed_sound(Machine& m);
  // The sound is known up to `time`.
  void hear(std::uint64_t time);
  // Lets the tab run its events and draw; the program's clock follows the wall.
  void yield(Machine& m, int milliseconds);
  // Nothing can happen before the player does something: no input waits,
  // nothing needs time, the picture shown is the adapter's, no game port reads a pad,
  // and the clock is the wall's (a recorded session's virtual clock is kept
  // to the wall by the sleeps at the polls).
  bool still(const Machine& m) const;

  bool waiting_ = false;
  bool asleep_at_poll_ = false;
  bool polled_since_tick_ = false;
  bool polled_since_slice_ = false;
  bool page_events_due_ = true;
  std::uint64_t next_frame_ = 0;
  std::optional<std::uint64_t> shown_changes_;  // the adapter's changes() at the picture last shown
  RgbImage shown_;
  SharpScaler scaler_;
  std::vector<std::uint8_t> sharp_rgba_;
  bool sounding_ = false;  // the page's audio hears the speaker
  bool speaker_on_ = false;
  std::uint64_t heard_until_ = 0;
  std::uint64_t last_yield_ = 0;
  std::string file_failure_;  // what the page names, empty when all is well
  std::optional<InputFeed> input_;
  SessionRecorder* recorder_ = nullptr;
};

}  // namespace vorn2
