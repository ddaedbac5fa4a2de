#pragma once
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frontend/common/command_strip.h"
#include "frontend/common/host_options.h"
#include "frontend/common/input_feed.h"
#include "frontend/common/key_names.h"
#include "frontend/common/notices.h"
#include "frontend/common/options_menu.h"
#include "frontend/common/pointer_keys.h"
#include "frontend/common/saves_panel.h"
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
  // A notice on the message line and standard error.
  void notify(Notice notice, std::string_view detail = {});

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
  // Whether the game shows one of its prompts (for the slot picker).
  std::function<bool()> prompt_showing;
  // What the player changed in the window or its menu, to be remembered.
  std::function<void(const PlayerOptions&)> remember;
  // The heading of a chapter (from 1) as the game names it, for the saves panel.
  std::function<std::optional<std::string>(int)> chapter_heading;
  // After the run: the display the player chose in the menu, on which the
  // game starts again at its title (the window stays).
  std::optional<char> restart_display() const { return restart_display_; }
  void restarted() { restart_display_.reset(); }
  // The player's input; its choice_pointer tells where the game's pointer
  // stands while the game waits for a choice. Clicks and closing the window
  // go by it.
  InputFeed& input() { return *input_; }

  void idle(Machine& machine) override;
  std::uint64_t quiet_until(const Machine& machine) const override;
  void busy(Machine& machine) override;
  void terminating(Machine& machine, int status) override;
  // A file the program could not open or create is named on standard error
  // and in the window's title, until a file opens again.
  void file_access(Machine& machine, std::string_view name, FileAccess access, bool done) override;

  int volume() const { return options_.volume; }
  const PlayerOptions& options() const { return options_; }
  // The exit status of a run the menu ended to start again on another display.
  static constexpr int RESTART_STATUS = 0x100;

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
  void mouse_moved(const Machine& m, int x, int y);
  void clicked(const Machine& m, int x, int y, bool touch);
  void disarm_motion();
  void close_requested();
  void put_disk_in(Machine& m, char* dropped);
  void change_volume(int by);
  // Carries out options the player changed, says so, and remembers them.
  void apply(const PlayerOptions& changed);
  void toggle_mute();
  void toggle_fullscreen();
  // The host's panels: help, the options menu, the saved games, the slot picker.
  enum class Panel { None, Help, Options, Saves, Picker };
  void open_panel(Panel panel);
  void close_panel();
  void panel_key(const SDL_KeyboardEvent& key);
  void panel_click(int x, int y);
  // What a key or click in the options menu did: changed, restarted, closed.
  void menu_outcome(const MenuOutcome& outcome);
  void command(Command command);
  void show_strip(bool shown);
  // The frame's look at the message line, the strip and the slot picker.
  void tend_layers(Machine& m);
  // The picture kept with a save, for the saves panel: awaited when the
  // game creates a slot's file, kept once the slot holds the new save.
  void await_save_picture(std::string_view name);
  void keep_save_picture();
  std::optional<RgbaPicture> save_picture_of(std::span<const std::uint8_t> save) const;
  std::vector<SlotView> slot_views_now() const;
  void open_audio(Machine& m);
  // The speaker heard through the audio output.
  void hear_speaker(Machine& m);
  void sleep_while_minimised(Machine& m);
  void sleep_until_due(Machine& m);
  // The screenshot's file, or nothing when it could not be written.
  std::optional<std::filesystem::path> screenshot(Machine& m);

  // The screenshot and the state of a recorded F12; the name the recording's dumps take.
  std::string recorded_dump(Machine& m);

  Library library_;
  PlayerOptions options_;
  Language language_;
  bool pause_when_minimised_;
  bool first_start_;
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
  bool swallow_text_ = false;  // the text of a key the host took
  MessageLine messages_;
  std::optional<std::string> message_shown_;
  Panel panel_ = Panel::None;
  std::optional<OptionsMenu> menu_;
  SavesPanel saves_;
  bool strip_shown_ = false;
  std::optional<std::chrono::steady_clock::time_point> strip_until_;  // shown by a tap: until then
  bool picker_wanted_ = false;  // a save or restore key was typed: the slot prompt comes
  // Mouse motion walks the pointer only once the mouse moves after the
  // window changed (restored, resized, full screen), from where it was.
  std::optional<PicturePixel> motion_from_;
  bool motion_armed_ = true;
  RgbImage scene_;  // the picture when no prompt showed, for a save's picture
  // A save being written: its slot, the slot's bytes before, and the scene.
  struct PendingPicture {
    int digit;
    std::vector<std::uint8_t> before;
    RgbImage scene;
  };
  std::optional<PendingPicture> pending_picture_;
  std::filesystem::path picture_cache_;
  std::optional<char> restart_display_;
  Machine* machine_ = nullptr;
  std::optional<InputFeed> input_;
  SessionRecorder* recorder_ = nullptr;
  int close_requests_ = 0;
};

}  // namespace vorn2
