#include "frontend/sdl/sdl_host.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "frontend/common/file_report.h"
#include "frontend/common/png_writer.h"
#include "frontend/sdl/key_map.h"
#include "frontend/sdl/screenshot.h"
#include "frontend/common/wall_clock.h"
#include "platform/clock.h"

namespace vorn2 {

namespace {

constexpr std::uint64_t FRAME_CYCLES = PIT_HZ / 60;
// While the picture stands still it is looked at this often; the player's
// input brings the next look forward.
constexpr std::uint64_t STILL_FRAME_CYCLES = PIT_HZ / 20;
// A waiting program sleeps once its clock is this far ahead of the wall.
constexpr std::uint64_t SLEEP_AFTER = cycles_from_seconds(0.002);

// SDL falls back to drawing nowhere when there is no display; a window
// nobody sees is no window, unless those drivers were asked for by name.
bool draws_nowhere() {
  const std::string driver = SDL_GetCurrentVideoDriver();
  return (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

// Events after which the program may draw something soon.
bool answers_input(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
    case SDL_JOYAXISMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_QUIT: return true;
    default: return false;
  }
}

}  // namespace

SdlHost::Library::Library(Uint32 subsystems) {
  if (SDL_Init(subsystems) != 0) throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
}

SdlHost::Library::~Library() { SDL_Quit(); }

SdlHost::SdlHost(const HostOptions& options)
    : library_(SDL_INIT_GAMECONTROLLER),
      scale_(options.scale),
      fullscreen_(options.fullscreen),
      mute_(options.mute),
      save_folder_(options.machine.save_folder) {
  pad_.open_first();
}

void SdlHost::open(Machine& m) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  }
  if (draws_nowhere()) throw std::runtime_error("cannot open a window: no display");
  screen_ = std::make_unique<Screen>(m.video->render(), scale_, fullscreen_);
  screen_->set_title(title_);
  SDL_StartTextInput();
  if (mute_) return;
  try {
    audio_ = std::make_unique<AudioOutput>(m.wall_origin());
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "vorn2: no sound: %s\n", e.what());
    return;
  }
  // A full queue (the audio thread stalled for minutes) drops the event.
  m.speaker.sink = [&queue = audio_->queue()](const ToneEvent& event) { queue.push(event); };
}

SdlHost::~SdlHost() = default;

void SdlHost::configure(MachineConfig& config) const {
  config.real_time = true;
  if (pad_.attached()) config.game_port = true;
}

void SdlHost::attach(Machine& machine) {
  machine.host = this;
  machine.game_port.joystick_b = pad_.input();
}

void SdlHost::busy(Machine& m) {
  if (m.now() >= next_frame_) frame(m);
}

void SdlHost::idle(Machine& m) {
  if (m.now() >= next_frame_) frame(m);
  // Each poll puts the clock forward; once it is ahead of the wall, the
  // program sleeps until the wall catches up or something happens.
  const std::uint64_t wall = wall_cycles(m.wall_origin());
  if (m.now() > wall + SLEEP_AFTER) {
    const auto ms = static_cast<int>((m.now() - wall) * 1000 / PIT_HZ);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, ms)) {
      handle(m, event);
      pump(m);
    }
  }
  if (quit_keys_due_) {
    m.keyboard.insert(m.keyboard.end(), std::begin(QUIT_KEYS), std::end(QUIT_KEYS));
    quit_keys_due_ = false;
  }
}

void SdlHost::file_access(Machine& m, std::string_view name, FileAccess access, bool done) {
  std::string title = "vorn2";
  if (!done) {
    const std::string failure = file_failure(m.config, name, access);
    std::fprintf(stderr, "vorn2: %s\n", failure.c_str());
    title += ": " + failure;
  }
  if (title == title_) return;
  title_ = title;
  if (screen_) screen_->set_title(title_);
}

void SdlHost::frame(Machine& m) {
  last_frame_ = m.now();
  next_frame_ = last_frame_ + STILL_FRAME_CYCLES;
  if (!screen_) open(m);
  pump(m);
  if (screen_->show(m.video->render())) next_frame_ = last_frame_ + FRAME_CYCLES;
}

void SdlHost::pump(Machine& m) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(m, event);
  m.game_port.joystick_b = pad_.input();
}

void SdlHost::handle(Machine& m, const SDL_Event& event) {
  if (answers_input(event)) next_frame_ = std::min(next_frame_, last_frame_ + FRAME_CYCLES);
  switch (event.type) {
    case SDL_QUIT: close_requested(); break;
    case SDL_KEYDOWN: key_down(m, event.key); break;
    case SDL_TEXTINPUT:
      // Left Alt with a letter was never the letter on the PC; AltGr types.
      if (!(SDL_GetModState() & KMOD_LALT)) type(m, text_codes(event.text.text));
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        screen_->redraw();
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: screen_->textures_lost(); break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED: pad_.handle(event); break;
    default: break;
  }
}

void SdlHost::key_down(Machine& m, const SDL_KeyboardEvent& key) {
  const SDL_Scancode scancode = key.keysym.scancode;
  const bool alt = key.keysym.mod & KMOD_ALT;
  if (scancode == SDL_SCANCODE_F11 || (alt && scancode == SDL_SCANCODE_RETURN)) {
    if (!key.repeat) screen_->toggle_fullscreen();
    return;
  }
  if (scancode == SDL_SCANCODE_F12) {
    if (!key.repeat) screenshot(m);
    return;
  }
  type(m, key_codes(scancode, key.keysym.mod & KMOD_NUM));
}

void SdlHost::type(Machine& m, const KeyBytes& codes) {
  if (codes.empty() || m.keyboard.size() + codes.size() > TYPE_AHEAD_BYTES) return;
  m.keyboard.insert(m.keyboard.end(), codes.begin(), codes.end());
}

void SdlHost::close_requested() {
  // The first request goes through the game's own quit prompt; a second one,
  // when the program was not at a prompt that read the keys, ends the run.
  if (++close_requests_ > 1) throw ProgramExit{CLOSE_STATUS};
  quit_keys_due_ = true;
}

void SdlHost::screenshot(Machine& m) {
  try {
    const std::filesystem::path file = next_screenshot_path(save_folder_);
    write_png(file, m.video->render());
    std::fprintf(stderr, "vorn2: screenshot %s\n", file.c_str());
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "vorn2: no screenshot: %s\n", e.what());
  }
}

}  // namespace vorn2
