#pragma once
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frontend/common/host_options.h"
#include "frontend/common/input_feed.h"
#include "frontend/common/key_names.h"
#include "frontend/common/pointer_keys.h"
#include "frontend/common/session_recorder.h"
#include "frontend/sdl/audio_output.h"
#include "frontend/sdl/gamepad.h"
#include "frontend/sdl/screen.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace vorn2 {

// The program in a real window, in real time: the screen presented at most 60
// times a second and only when the adapter changed, keys, the mouse and a
// gamepad as the player's input, and a waiting program asleep until the next
// timer tick or the next event.
class SdlHost final : public Host {
 public:
  // Closing the window at a choice opens the game's quit prompt with this key.
  static constexpr std::uint8_t QUIT_KEY = 0x1B;
  // The exit status of a close where the game cannot ask: that of its own quit.
  static constexpr int CLOSE_STATUS = 0x1B;
  // What the volume keys change it by, in percent.
  static constexpr int VOLUME_STEP = 10;

  // Opens SDL and the first gamepad attached. The window and the sound open
  // when the program first needs the host, so a program that ends at once on
  // its arguments shows and says nothing; from then on std::runtime_error is
  // thrown when there is no window to be had.
  explicit SdlHost(const HostOptions& options);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Real time; a pad attached now fits the game port.
  void configure(MachineConfig& config) const;
  // The host of `machine`, its input fed through `recorder` when the
  // session is recorded (the host was made with a record file, so the clock
  // is virtual); F12 then keeps the state from `describe_state` beside the
  // screenshot.
  void attach(Machine& machine, SessionRecorder* recorder = nullptr);
  std::function<std::string()> describe_state;
  // The player's input; its choice_pointer tells where the game's pointer
  // stands while the game waits for a choice. Clicks and closing the window
  // go by it.
  InputFeed& input() { return *input_; }

  void idle(Machine& machine) override;
  void busy(Machine& machine) override;
  void terminating(Machine& machine, int status) override;
  // A file the program could not open or create is named on standard error
  // and in the window's title, until a file opens again.
  void file_access(Machine& machine, std::string_view name, FileAccess access, bool done) override;

  int volume() const { return volume_; }

 private:
  // SDL itself, opened first and closed last.
  struct Library {
    explicit Library(Uint32 subsystems);
    ~Library();
  };
  // Events, the pad and the screen: at most 60 times a second, and less
  // often while the picture stands still, until the player does something.
  void frame(Machine& m);
  // The window, and the speaker to the audio device unless muted (without a
  // device the game goes on silent).
  void open(Machine& m);
  void pump(Machine& m);
  void handle(Machine& m, const SDL_Event& event);
  void key_down(Machine& m, const SDL_KeyboardEvent& key);
  void window_event(const SDL_WindowEvent& event);
  void mouse_at(const Machine& m, int x, int y, bool choose);
  void close_requested();
  void put_disk_in(Machine& m, char* dropped);
  void change_volume(int by);
  void sleep_while_minimised(Machine& m);
  void sleep_until_due(Machine& m);
  // The screenshot's file, or nothing when it could not be written.
  std::optional<std::filesystem::path> screenshot(Machine& m);
  // Ctrl+L: the saved games over the picture, until the next key.
  void show_saves();
  // The screenshot and the state of a recorded F12; the name the recording's dumps take.
  std::string recorded_dump(Machine& m);

  Library library_;
  int scale_;
  bool fullscreen_;
  bool mute_;
  int volume_;
  bool pause_when_minimised_;
  std::string game_title_;  // the game's name
  std::string title_;       // what the window's title shows
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<Screen> screen_;
  Gamepad pad_;
  std::filesystem::path save_folder_;
  std::uint64_t last_frame_ = 0;
  std::uint64_t next_frame_ = 0;
  std::optional<std::uint64_t> shown_changes_;
  bool close_due_ = false;
  bool minimised_ = false;
  bool recording_;
  // An author's replay, given a press a poll before the player's input.
  std::deque<KeyBytes> replay_;
  // The notice file of an author's watch, looked at now and then, and the
  // lines of it shown over the picture.
  void show_notice(Machine& m);
  std::optional<std::filesystem::path> notice_;
  std::uint64_t next_notice_look_ = 0;
  std::string notice_shown_;
  bool swallow_text_ = false;  // the text of the key that closed the saves
  std::optional<InputFeed> input_;
  SessionRecorder* recorder_ = nullptr;
  int close_requests_ = 0;
};

}  // namespace vorn2
