#include "frontend/sdl/sdl_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>

#include "frontend/common/file_report.h"
#include "frontend/common/game_sources.h"
#include "frontend/common/png_writer.h"
#include "frontend/common/presentation_picture.h"
#include "frontend/common/saved_slots.h"
#include "frontend/common/script_keys.h"
#include "frontend/common/text_panel.h"
#include "frontend/common/wall_clock.h"
#include "frontend/sdl/key_map.h"
#include "frontend/sdl/screenshot.h"
#include "frontend/sdl/window_icon.h"
#include "platform/clock.h"
#include "platform/file_read.h"
#include "platform/new_file.h"

namespace vorn2 {

namespace {

constexpr std::uint64_t FRAME_CYCLES = PIT_HZ / 60;
// While the picture stands still the events are looked at this often; the
// player's input brings the next look forward.
constexpr std::uint64_t STILL_FRAME_CYCLES = PIT_HZ / 20;
// Each poll puts the clock forward; a waiting program sleeps once its clock
// is a timer tick ahead of the wall, so it wakes about once a tick.
constexpr std::uint64_t SLEEP_AFTER = TICK_CYCLES;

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
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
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
      volume_(options.volume),
      pause_when_minimised_(options.pause_when_minimised),
      game_title_(options.title),
      title_(options.title),
      save_folder_(options.machine.save_folder),
      recording_(options.record.has_value()),
      notice_(options.notice) {
  if (options.replay) {
    const std::vector<KeyBytes> keys = script_keys(*options.replay);
    replay_.assign(keys.begin(), keys.end());
  }
  pad_.open_first();
}

void SdlHost::open(Machine& m) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  }
  if (draws_nowhere()) throw std::runtime_error("cannot open a window: no display");
  screen_ = std::make_unique<Screen>(title_, scale_, fullscreen_);
  screen_->set_icon(window_icon());
  // A touch arrives as a mouse click too.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_StartTextInput();
  if (mute_) return;
  try {
    audio_ = std::make_unique<AudioOutput>(m.wall_origin());
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "vorn2: no sound: %s\n", e.what());
    return;
  }
  audio_->set_volume(volume_);
  // A full queue (the audio thread stalled for minutes) drops the event.
  m.speaker.sink = [&queue = audio_->queue()](const ToneEvent& event) { queue.push(event); };
}

SdlHost::~SdlHost() = default;

// A recorded session runs on the virtual clock of a headless run, kept to
// the wall by the sleep of a waiting program.
void SdlHost::configure(MachineConfig& config) const {
  config.real_time = !recording_;
  if (pad_.attached()) config.game_port = true;
}

void SdlHost::attach(Machine& machine, SessionRecorder* recorder) {
  machine.host = this;
  recorder_ = recorder;
  input_.emplace(machine, recorder);
  if (recorder) recorder->dump = [this](Machine& m) { return recorded_dump(m); };
  input_->hold(pad_.input());
}

void SdlHost::terminating(Machine&, int status) {
  if (recorder_) recorder_->ended(status);
}

void SdlHost::busy(Machine& m) {
  if (m.now() >= next_frame_) frame(m);
}

void SdlHost::idle(Machine& m) {
  if (m.now() >= next_frame_) frame(m);
  sleep_until_due(m);
  if (close_due_) {
    close_due_ = false;
    close_requested();
  }
  if (!replay_.empty() && !input_->pending() && m.keyboard.empty()) {
    input_->press(replay_.front());
    replay_.pop_front();
  }
  input_->poll();
}

void SdlHost::show_notice(Machine& m) {
  constexpr std::uint64_t LOOK_EVERY = PIT_HZ / 4;  // a quarter of a second
  if (!notice_ || m.now() < next_notice_look_) return;
  next_notice_look_ = m.now() + LOOK_EVERY;
  // A notice is a few lines; a file of another kind is no notice.
  constexpr std::size_t LONGEST_NOTICE = 64 * 1024;
  const FileRead read = read_regular_file(*notice_, LONGEST_NOTICE);
  const std::string text(read.bytes.begin(), read.bytes.end());
  if (text == notice_shown_) return;
  notice_shown_ = text;
  std::vector<std::string> lines;
  std::istringstream split(text);
  for (std::string line; std::getline(split, line);) lines.push_back(line);
  if (lines.empty()) {
    screen_->clear_overlay();
  } else {
    screen_->set_overlay(text_panel(lines));
  }
}

void SdlHost::sleep_until_due(Machine& m) {
  const std::uint64_t wall = wall_cycles(m.wall_origin());
  if (m.now() <= wall + SLEEP_AFTER) return;
  const auto ms = static_cast<int>((m.now() - wall) * 1000 / PIT_HZ);
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, ms)) {
    handle(m, event);
    pump(m);
  }
}

void SdlHost::file_access(Machine& m, std::string_view name, FileAccess access, bool done) {
  std::string title = game_title_;
  if (!done) {
    const std::string failure = file_failure(m, name, access);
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
  show_notice(m);
  if (shown_changes_ != m.video->changes()) {
    shown_changes_ = m.video->changes();
    screen_->show(m.video->render());
    next_frame_ = last_frame_ + FRAME_CYCLES;
  } else if (screen_->stale()) {
    screen_->refresh();
  }
}

void SdlHost::pump(Machine& m) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(m, event);
  input_->hold(pad_.input());
  if (minimised_ && pause_when_minimised_) sleep_while_minimised(m);
}

void SdlHost::handle(Machine& m, const SDL_Event& event) {
  if (answers_input(event)) next_frame_ = std::min(next_frame_, last_frame_ + FRAME_CYCLES);
  switch (event.type) {
    // The game reads its keys only when it polls; the close waits for that.
    case SDL_QUIT: close_due_ = true; break;
    case SDL_KEYDOWN: key_down(m, event.key); break;
    case SDL_TEXTINPUT:
      // Left Alt with a letter was never the letter on the PC; AltGr types.
      if (swallow_text_) {
        swallow_text_ = false;
      } else if (!(SDL_GetModState() & KMOD_LALT)) {
        for (const std::uint8_t code : text_codes(event.text.text)) input_->press({code});
      }
      break;
    case SDL_MOUSEMOTION: mouse_at(m, event.motion.x, event.motion.y, false); break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) mouse_at(m, event.button.x, event.button.y, true);
      break;
    case SDL_WINDOWEVENT: window_event(event.window); break;
    case SDL_DROPFILE: put_disk_in(m, event.drop.file); break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: screen_->textures_lost(); break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED: pad_.handle(event); break;
    default: break;
  }
}

void SdlHost::window_event(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: screen_->redraw(); break;
    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
    default: break;
  }
}

void SdlHost::key_down(Machine& m, const SDL_KeyboardEvent& key) {
  const SDL_Scancode scancode = key.keysym.scancode;
  const bool alt = key.keysym.mod & KMOD_ALT;
  swallow_text_ = false;
  // Any key closes the saved games' list, and the game does not get it.
  if (screen_ && screen_->has_overlay()) {
    screen_->clear_overlay();
    swallow_text_ = true;
    return;
  }
  if (scancode == SDL_SCANCODE_L && (key.keysym.mod & KMOD_CTRL)) {
    if (!key.repeat) show_saves();
    return;
  }
  if (scancode == SDL_SCANCODE_F11 || (alt && scancode == SDL_SCANCODE_RETURN)) {
    if (!key.repeat) screen_->toggle_fullscreen();
    return;
  }
  if (scancode == SDL_SCANCODE_F12) {
    if (key.repeat) return;
    if (recorder_) {
      recorder_->ask_dump();
    } else {
      screenshot(m);
    }
    return;
  }
  // Ctrl with - and + (or =), on the main keys by the layout or on the keypad:
  // the game takes no Ctrl keys, while every F key reaches it (F9 restores).
  if (key.keysym.mod & KMOD_CTRL) {
    const SDL_Keycode sym = key.keysym.sym;
    const bool down = sym == SDLK_MINUS || scancode == SDL_SCANCODE_KP_MINUS;
    const bool up = sym == SDLK_PLUS || sym == SDLK_EQUALS || scancode == SDL_SCANCODE_KP_PLUS;
    if (down || up) {
      change_volume(down ? -VOLUME_STEP : VOLUME_STEP);
      swallow_text_ = true;
      return;
    }
  }
  input_->press(key_codes(scancode, key.keysym.mod & KMOD_NUM));
}

void SdlHost::mouse_at(const Machine& m, int x, int y, bool choose) {
  if (!screen_) return;
  const auto pixel = screen_->pixel_at(x, y);
  if (!pixel) return;
  input_->point(cell_at_pixel(m.video->program_picture(screen_->shown()), *pixel), choose);
}

void SdlHost::close_requested() {
  // At a choice the game asks whether to quit; where it cannot ask, and at a
  // second close, the run ends as its own quit would.
  const auto& choice_pointer = input_->choice_pointer;
  if (++close_requests_ > 1 || !choice_pointer || !choice_pointer()) throw ProgramExit{CLOSE_STATUS};
  input_->press_alone({QUIT_KEY});
}

// A file or folder dropped on the window is a disk put in the drive: the
// game finds its files at its next try, as at its disk prompt.
void SdlHost::put_disk_in(Machine& m, char* dropped) {
  const std::string path = dropped;
  SDL_free(dropped);
  try {
    m.game_sources.push_back(open_game_source(path));
    std::fprintf(stderr, "vorn2: disk put in: %s\n", path.c_str());
  } catch (const SourceError& e) {
    std::fprintf(stderr, "vorn2: not a disk: %s\n", e.what());
  }
}

void SdlHost::show_saves() {
  if (!screen_) return;
  screen_->set_overlay(text_panel(saves_overlay_lines(save_folder_)));
}

void SdlHost::change_volume(int by) {
  volume_ = std::clamp(volume_ + by, 0, 100);
  if (audio_) audio_->set_volume(volume_);
  std::fprintf(stderr, "vorn2: volume %d%%\n", volume_);
}

// The clock and the sound stand still until the window comes back.
void SdlHost::sleep_while_minimised(Machine& m) {
  const auto start = std::chrono::steady_clock::now();
  if (audio_) audio_->pause();
  SDL_Event event;
  while (minimised_ && !close_due_ && SDL_WaitEvent(&event)) handle(m, event);
  input_->pause(std::chrono::steady_clock::now() - start);
  if (audio_) audio_->resume(m.wall_origin());
  if (screen_) screen_->redraw();
}

std::optional<std::filesystem::path> SdlHost::screenshot(Machine& m) {
  try {
    const std::filesystem::path file = next_screenshot_path(save_folder_);
    write_png(file, presentation_picture(m.video->render()));
    std::fprintf(stderr, "vorn2: screenshot %s\n", file.c_str());
    return file;
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "vorn2: no screenshot: %s\n", e.what());
    return std::nullopt;
  }
}

std::string SdlHost::recorded_dump(Machine& m) {
  const std::filesystem::path shot = screenshot(m).value_or(next_screenshot_path(save_folder_));
  if (describe_state) {
    const std::filesystem::path json = std::filesystem::path(shot).replace_extension(".json");
    std::string error;
    if (!write_file_safely(json, describe_state(), &error)) {
      std::fprintf(stderr, "vorn2: cannot write %s: %s\n", json.c_str(), error.c_str());
    }
  }
  return "replay-" + shot.stem().string();
}

}  // namespace vorn2
