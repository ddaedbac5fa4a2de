#include "frontend/sdl/sdl_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <stdexcept>
#include <string>

#include "frontend/common/file_report.h"
#include "frontend/common/game_sources.h"
#include "frontend/common/help_panel.h"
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
#include "platform/dos_names.h"
#include "platform/file_read.h"
#include "platform/new_file.h"
#include "platform/video_card.h"

namespace vorn2 {

namespace {

constexpr std::uint64_t FRAME_CYCLES = PIT_HZ / 60;
// While the picture stands still the events are looked at this often; the
// player's input brings the next look forward.
constexpr std::uint64_t STILL_FRAME_CYCLES = PIT_HZ / 20;
// Each poll puts the clock forward; a waiting program sleeps once its clock
// is a timer tick ahead of the wall, so it wakes about once a tick.
constexpr std::uint64_t SLEEP_AFTER = TICK_CYCLES;
// A strip that a tap brought goes after this long.
constexpr auto STRIP_SHOWN_AFTER_TAP = std::chrono::seconds(5);

char letter_of(VideoCard card) {
  for (const char letter : DISPLAY_LETTERS) {
    if (video_card_for_letter(letter) == card) return letter;
  }
  return 'E';
}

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
      options_{options.volume,
               options.mute,
               letter_of(options.machine.video_card),
               options.fullscreen,
               options.scale,
               options.machine.phosphor,
               options.picture,
               player_language(options)},
      language_(options_.language),
      pause_when_minimised_(options.pause_when_minimised),
      first_start_(options.first_start),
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
  picture_cache_ = cache_folder() / "saves";
}

void SdlHost::open(Machine& m) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  }
  if (draws_nowhere()) throw std::runtime_error("cannot open a window: no display");
  screen_ = std::make_unique<Screen>(title_, options_.scale, options_.fullscreen, options_.picture);
  screen_->set_icon(window_icon());
  // A touch arrives as a mouse click too.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_StartTextInput();
  if (first_start_) notify(Notice::HelpKey, help_key(HelpHost::Window));
  if (!options_.mute) open_audio(m);
}

void SdlHost::open_audio(Machine& m) {
  if (audio_) return;
  try {
    audio_ = std::make_unique<AudioOutput>(m.wall_origin());
  } catch (const std::runtime_error& e) {
    notify(Notice::NoSound, e.what());
    return;
  }
  audio_->set_volume(options_.volume);
  hear_speaker(m);
}

// A full queue (the audio thread stalled for minutes) drops the event.
void SdlHost::hear_speaker(Machine& m) {
  m.speaker.sink = [audio = audio_.get()](const ToneEvent& event) { audio->play(event); };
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
  machine_ = &machine;
  shown_changes_.reset();
  close_requests_ = 0;
  if (audio_) {
    audio_->resume(machine.wall_origin());
    hear_speaker(machine);
  }
  recorder_ = recorder;
  input_.emplace(machine, recorder);
  if (recorder) recorder->dump = [this](Machine& m) { return recorded_dump(m); };
  input_->hold(pad_.input());
}

void SdlHost::terminating(Machine&, int status) {
  if (recorder_) recorder_->ended(status);
}

// The window looks at its events and the screen only at a frame or when the
// program is a tick ahead of the wall and sleeps: the polls before then find
// nothing, unless keys of its own wait to be given.
std::uint64_t SdlHost::quiet_until(const Machine& m) const {
  if (recording_ || !replay_.empty() || close_due_ || input_->pending()) return 0;
  return std::min(next_frame_, wall_cycles(m.wall_origin()) + SLEEP_AFTER + 1);
}

void SdlHost::busy(Machine& m) {
  if (m.now() >= next_frame_) frame(m);
}

void SdlHost::idle(Machine& m) {
  if (m.now() >= next_frame_) frame(m);
  if (audio_) audio_->sleep_when_silent();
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
    screen_->clear_layer(Layer::Notice);
  } else {
    screen_->set_layer(Layer::Notice, text_panel(lines));
  }
}

void SdlHost::sleep_until_due(Machine& m) {
  const std::uint64_t wall = wall_cycles(m.wall_origin());
  if (m.now() <= wall + SLEEP_AFTER) return;
  const auto ms = static_cast<int>((m.now() - wall) * 1000 / PIT_HZ);
  // The SDL event wait is also woken for nothing; the frame looks at the layers.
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
    const bool first = title != title_;
    if (first && screen_) {
      messages_.show(
          notice_text(language_, access == FileAccess::Create ? Notice::SaveFolderRefused : Notice::MissingFile, name),
          std::chrono::steady_clock::now());
    }
  } else if (access == FileAccess::Create) {
    await_save_picture(name);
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
  tend_layers(m);
  if (shown_changes_ != m.video->changes()) {
    shown_changes_ = m.video->changes();
    screen_->show(m.video->render());
    if (!(prompt_showing && prompt_showing())) scene_ = screen_->shown();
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
    case SDL_MOUSEMOTION: mouse_moved(m, event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT)
        clicked(m, event.button.x, event.button.y, event.button.which == SDL_TOUCH_MOUSEID);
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
    case SDL_WINDOWEVENT_EXPOSED: screen_->redraw(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      screen_->redraw();
      disarm_motion();
      break;
    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      disarm_motion();
      break;
    case SDL_WINDOWEVENT_ENTER: disarm_motion(); break;
    default: break;
  }
}

void SdlHost::key_down(Machine& m, const SDL_KeyboardEvent& key) {
  const SDL_Scancode scancode = key.keysym.scancode;
  const bool alt = key.keysym.mod & KMOD_ALT;
  const bool ctrl = key.keysym.mod & KMOD_CTRL;
  swallow_text_ = false;
  if (panel_ != Panel::None && panel_ != Panel::Picker) {
    swallow_text_ = true;
    if (!key.repeat || panel_ == Panel::Options) panel_key(key);
    return;
  }
  if (ctrl && !key.repeat) {
    const Panel panel = scancode == SDL_SCANCODE_H   ? Panel::Help
                        : scancode == SDL_SCANCODE_O ? Panel::Options
                        : scancode == SDL_SCANCODE_L ? Panel::Saves
                                                     : Panel::None;
    if (panel != Panel::None) {
      open_panel(panel);
      swallow_text_ = true;
      return;
    }
    if (scancode == SDL_SCANCODE_M) {
      toggle_mute();
      swallow_text_ = true;
      return;
    }
  }
  if (scancode == SDL_SCANCODE_F11 || (alt && scancode == SDL_SCANCODE_RETURN)) {
    if (!key.repeat) toggle_fullscreen();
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
  if (ctrl) {
    const SDL_Keycode sym = key.keysym.sym;
    const bool down = sym == SDLK_MINUS || scancode == SDL_SCANCODE_KP_MINUS;
    const bool up = sym == SDLK_PLUS || sym == SDLK_EQUALS || scancode == SDL_SCANCODE_KP_PLUS;
    if (down || up) {
      change_volume(down ? -VOLUME_STEP : VOLUME_STEP);
      swallow_text_ = true;
      return;
    }
  }
  // The save and restore keys bring the game's slot prompt: the picker shows with it.
  picker_wanted_ = scancode == SDL_SCANCODE_S || scancode == SDL_SCANCODE_C;
  input_->press(key_codes(scancode, key.keysym.mod & KMOD_NUM));
}

void SdlHost::panel_key(const SDL_KeyboardEvent& key) {
  if (panel_ != Panel::Options) {
    close_panel();
    return;
  }
  std::optional<MenuKey> menu_key;
  switch (key.keysym.scancode) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_KP_8: menu_key = MenuKey::Up; break;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_KP_2:
    case SDL_SCANCODE_TAB: menu_key = MenuKey::Down; break;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_KP_4:
    case SDL_SCANCODE_MINUS:
    case SDL_SCANCODE_KP_MINUS: menu_key = MenuKey::Less; break;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_KP_6:
    case SDL_SCANCODE_EQUALS:
    case SDL_SCANCODE_KP_PLUS: menu_key = MenuKey::More; break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE: menu_key = MenuKey::Choose; break;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_BACKSPACE: menu_key = MenuKey::Back; break;
    default:
      if (key.keysym.scancode == SDL_SCANCODE_O && (key.keysym.mod & KMOD_CTRL)) menu_key = MenuKey::Back;
      break;
  }
  if (menu_key) menu_outcome(menu_->key(*menu_key));
}

void SdlHost::menu_outcome(const MenuOutcome& outcome) {
  if (outcome.changed) apply(menu_->options());
  if (outcome.restart) {
    restart_display_ = menu_->options().display;
    close_panel();
    throw ProgramExit{RESTART_STATUS};
  }
  if (outcome.closed) {
    close_panel();
  } else {
    screen_->set_layer(Layer::Panel, menu_->picture());
  }
}

void SdlHost::panel_click(int x, int y) {
  switch (panel_) {
    case Panel::Options: menu_outcome(menu_->click(x, y)); return;
    case Panel::Picker:
      if (const std::optional<int> digit = slot_at(saves_, x, y)) {
        input_->press({static_cast<std::uint8_t>('0' + *digit)});
      }
      return;
    default: close_panel(); return;
  }
}

void SdlHost::open_panel(Panel panel) {
  if (!screen_) return;
  panel_ = panel;
  switch (panel) {
    case Panel::Help: screen_->set_layer(Layer::Panel, text_panel(help_lines(language_, HelpHost::Window))); break;
    case Panel::Options:
      menu_.emplace(options_, window_menu_items());
      screen_->set_layer(Layer::Panel, menu_->picture());
      break;
    case Panel::Saves:
    case Panel::Picker:
      saves_ = saves_panel(slot_views_now(), language_, panel == Panel::Picker);
      screen_->set_layer(Layer::Panel, saves_.picture);
      break;
    case Panel::None: close_panel(); break;
  }
}

void SdlHost::close_panel() {
  panel_ = Panel::None;
  menu_.reset();
  if (screen_) screen_->clear_layer(Layer::Panel);
}

void SdlHost::command(Command c) {
  if (c == Command::Help) {
    open_panel(Panel::Help);
    return;
  }
  picker_wanted_ = c == Command::Save || c == Command::Restore;
  if (const std::optional<KeyBytes> key = command_key(c)) input_->press(*key);
}

void SdlHost::show_strip(bool shown) {
  if (shown == strip_shown_ || !screen_) return;
  strip_shown_ = shown;
  if (shown) {
    screen_->set_layer(Layer::Strip, command_strip_picture(language_));
  } else {
    screen_->clear_layer(Layer::Strip);
    strip_until_.reset();
  }
  message_shown_.reset();  // the message line moves with the strip
}

void SdlHost::tend_layers(Machine&) {
  keep_save_picture();
  const auto now = std::chrono::steady_clock::now();
  if (strip_until_ && now >= *strip_until_) show_strip(false);
  const std::optional<std::string> text = messages_.current(now);
  if (text != message_shown_) {
    message_shown_ = text;
    if (text) {
      screen_->set_layer(Layer::Message, message_picture(*text));
    } else {
      screen_->clear_layer(Layer::Message);
    }
  }
  // The slot picker shows with the prompt that a save or restore key brought.
  const bool prompt = prompt_showing && prompt_showing();
  if (panel_ == Panel::None && picker_wanted_ && prompt) {
    picker_wanted_ = false;
    open_panel(Panel::Picker);
  } else if (panel_ == Panel::Picker && !prompt) {
    close_panel();
  }
}

void SdlHost::disarm_motion() {
  motion_armed_ = false;
  motion_from_.reset();
}

void SdlHost::mouse_moved(const Machine& m, int x, int y) {
  if (!screen_) return;
  const bool band = screen_->in_strip_band(x, y);
  if (!strip_until_) show_strip(band);
  if (band || panel_ != Panel::None) return;
  // After the window changed, the first position is where the mouse stood;
  // only a move from there walks the pointer.
  if (!motion_armed_) {
    const PicturePixel at{x, y};
    if (!motion_from_) {
      motion_from_ = at;
      return;
    }
    if (*motion_from_ == at) return;
    motion_armed_ = true;
  }
  mouse_at(m, x, y, false);
}

void SdlHost::clicked(const Machine& m, int x, int y, bool touch) {
  if (!screen_) return;
  motion_armed_ = true;
  if (panel_ != Panel::None) {
    if (const auto at = screen_->layer_pixel(Layer::Panel, x, y)) {
      panel_click(at->x, at->y);
    } else if (panel_ != Panel::Picker) {
      close_panel();
    }
    return;
  }
  if (strip_shown_) {
    if (const auto at = screen_->layer_pixel(Layer::Strip, x, y)) {
      if (const std::optional<Command> c = command_at(language_, at->x, at->y)) command(*c);
      return;
    }
  }
  // A tap on the bottom edge brings the strip, for a while.
  if (screen_->in_strip_band(x, y)) {
    show_strip(true);
    if (touch) strip_until_ = std::chrono::steady_clock::now() + STRIP_SHOWN_AFTER_TAP;
    return;
  }
  mouse_at(m, x, y, true);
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
    notify(Notice::DiskPutIn, std::filesystem::path(path).filename().string());
  } catch (const SourceError& e) {
    notify(Notice::NotADisk, e.what());
  }
}

void SdlHost::notify(Notice notice, std::string_view detail) {
  const std::string text = notice_text(language_, notice, detail);
  std::fprintf(stderr, "vorn2: %s\n", text.c_str());
  messages_.show(text, std::chrono::steady_clock::now());
  next_frame_ = std::min(next_frame_, last_frame_ + FRAME_CYCLES);
}

void SdlHost::change_volume(int by) {
  PlayerOptions changed = options_;
  changed.volume = std::clamp(options_.volume + by, 0, 100);
  apply(changed);
}

void SdlHost::toggle_mute() {
  PlayerOptions changed = options_;
  changed.mute = !options_.mute;
  apply(changed);
}

void SdlHost::toggle_fullscreen() {
  PlayerOptions changed = options_;
  changed.fullscreen = !options_.fullscreen;
  apply(changed);
}

void SdlHost::apply(const PlayerOptions& changed) {
  const PlayerOptions before = options_;
  options_ = changed;
  options_.display = before.display;  // a new display takes a restart
  if (options_.volume != before.volume) {
    if (audio_) audio_->set_volume(options_.volume);
    notify(Notice::Volume, std::to_string(options_.volume));
  }
  if (options_.mute != before.mute) {
    if (options_.mute) {
      if (machine_) machine_->speaker.sink = nullptr;
      audio_.reset();
    } else if (machine_) {
      open_audio(*machine_);
    }
    notify(options_.mute ? Notice::Muted : Notice::SoundOn);
  }
  if (screen_ && options_.fullscreen != before.fullscreen) {
    screen_->set_fullscreen(options_.fullscreen);
    disarm_motion();
    notify(options_.fullscreen ? Notice::FullScreen : Notice::Windowed);
  }
  if (screen_ && options_.scale != before.scale && !options_.fullscreen) screen_->set_scale(options_.scale);
  if (screen_ && options_.picture != before.picture) screen_->set_fit(options_.picture);
  if (machine_ && options_.phosphor != before.phosphor) {
    machine_->config.phosphor = options_.phosphor;
    shown_changes_.reset();
  }
  if (options_.language != before.language) {
    language_ = options_.language;
    if (strip_shown_ && screen_) screen_->set_layer(Layer::Strip, command_strip_picture(language_));
  }
  options_.display = changed.display;
  if (remember) remember(options_);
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
    if (!screen_) throw std::runtime_error("no window");
    if (shown_changes_ != m.video->changes()) screen_->show(m.video->render());
    const std::filesystem::path folder = pictures_folder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw std::runtime_error("cannot make " + folder.string() + ": " + ec.message());
    const std::filesystem::path file = screenshot_path(folder, game_title_, std::time(nullptr));
    write_png(file, screen_->capture());
    notify(Notice::Screenshot, file.string());
    return file;
  } catch (const std::runtime_error& e) {
    notify(Notice::NoScreenshot, e.what());
    return std::nullopt;
  }
}

namespace {

// A saved game's bytes, or the copy kept beside its picture: no further than
// a saved game can be.
std::vector<std::uint8_t> file_bytes(const std::filesystem::path& file) {
  return read_regular_file(file, saved_game_size() + 1).bytes;
}

}  // namespace

// The save is written into a new file that replaces the slot's only once it
// is whole: the picture waits until the slot holds other bytes than now.
void SdlHost::await_save_picture(std::string_view name) {
  for (int digit = 0; digit < SLOT_COUNT; ++digit) {
    if (!same_dos_name(name, saved_game_file(digit)) || scene_.rgb.empty()) continue;
    pending_picture_ = PendingPicture{digit, file_bytes(save_folder_ / saved_game_file(digit)), scene_};
  }
}

void SdlHost::keep_save_picture() {
  if (!pending_picture_) return;
  const std::vector<std::uint8_t> save = file_bytes(save_folder_ / saved_game_file(pending_picture_->digit));
  if (save.size() != saved_game_size() || save == pending_picture_->before) return;
  const RgbImage scene = std::move(pending_picture_->scene);
  pending_picture_.reset();
  // The picture's file and, beside it, the save it belongs to: a picture is
  // shown only for those very bytes.
  std::error_code ec;
  std::filesystem::create_directories(picture_cache_, ec);
  const std::filesystem::path picture = picture_cache_ / save_picture_name(save);
  try {
    write_png(picture, save_picture(scene));
    const std::filesystem::path kept = std::filesystem::path(picture).replace_extension(".sav");
    std::string error;
    if (!write_file_safely(kept, save, &error))
      throw std::runtime_error("cannot write " + kept.string() + ": " + error);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "vorn2: no picture of the save: %s\n", e.what());
  }
}

std::optional<RgbaPicture> SdlHost::save_picture_of(std::span<const std::uint8_t> save) const {
  const std::filesystem::path picture = picture_cache_ / save_picture_name(save);
  const std::vector<std::uint8_t> kept = file_bytes(std::filesystem::path(picture).replace_extension(".sav"));
  if (!std::equal(kept.begin(), kept.end(), save.begin(), save.end())) return std::nullopt;
  return read_png(picture);
}

std::vector<SlotView> SdlHost::slot_views_now() const {
  return slot_views(
      saved_slots(save_folder_), language_,
      [this](int chapter) { return chapter_heading ? chapter_heading(chapter) : std::nullopt; },
      [this](std::span<const std::uint8_t> save) { return save_picture_of(save); });
}

std::string SdlHost::recorded_dump(Machine& m) {
  const std::filesystem::path shot = next_screenshot_path(save_folder_);
  try {
    write_png(shot, presentation_picture(m.video->render()));
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "vorn2: no screenshot: %s\n", e.what());
  }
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
