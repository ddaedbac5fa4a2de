#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "frontend/common/host_options.h"
#include "frontend/common/key_names.h"
#include "frontend/sdl/audio_output.h"
#include "frontend/sdl/gamepad.h"
#include "frontend/sdl/screen.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace vorn2 {

// The program in a real window, in real time: the screen presented at most 60
// times a second, keys and a gamepad as the player's input, and a waiting
// program asleep until the wall clock catches up with it.
class SdlHost final : public Host {
 public:
  // At most so many bytes wait in the keyboard buffer, as in the BIOS
  // type-ahead of 15 keys; a press that does not fit is dropped.
  static constexpr std::size_t TYPE_AHEAD_BYTES = 30;
  // Closing the window answers the game's quit prompt with these keys.
  static constexpr std::uint8_t QUIT_KEYS[] = {0x1B, 'o'};
  // The exit status of a second close request, which ends the run at once:
  // that of the game's own quit.
  static constexpr int CLOSE_STATUS = 0x1B;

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
  void attach(Machine& machine);

  void idle(Machine& machine) override;
  void busy(Machine& machine) override;
  // A file the program could not open or create is named on standard error
  // and in the window's title, until a file opens again.
  void file_access(Machine& machine, std::string_view name, FileAccess access, bool done) override;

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
  void type(Machine& m, const KeyBytes& codes);
  void close_requested();
  void screenshot(Machine& m);

  Library library_;
  int scale_;
  bool fullscreen_;
  bool mute_;
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<Screen> screen_;
  Gamepad pad_;
  std::filesystem::path save_folder_;
  std::uint64_t last_frame_ = 0;
  std::uint64_t next_frame_ = 0;
  int close_requests_ = 0;
  bool quit_keys_due_ = false;
  std::string title_ = "vorn2";
};

}  // namespace vorn2
