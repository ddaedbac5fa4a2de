// The engine in a browser tab: runs the program each time the page asks,
// and answers the page's questions (window.vorn2) while the program sleeps.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "frontend/common/command_strip.h"
#include "frontend/common/help_panel.h"
#include "frontend/common/language.h"
#include "frontend/common/layout.h"
#include "frontend/common/rgba_picture.h"
#include "frontend/common/saved_slots.h"
#include "frontend/common/saves_panel.h"
#include "frontend/common/session_recorder.h"
#include "frontend/common/slot_file_names.h"
#include "frontend/web/page.h"
#include "frontend/web/rgba_picture.h"
#include "frontend/web/web_host.h"
#include "game/game.h"
#include "platform/game_source.h"
#include "platform/video_card.h"

namespace {

// The exit status of a program that failed in the host, as the native program has it.
constexpr int HOST_FAILURE_STATUS = 70;

// The run in progress, for the page's questions.
vorn2::WebHost* running_host = nullptr;
vorn2::Machine* running_machine = nullptr;
vorn2::Game* running_game = nullptr;

// What the page's questions last answered, kept until the next question.
std::vector<std::uint8_t> screen_rgba;
vorn2::RgbImage screen_image;
std::string state_text;
std::string answer;
vorn2::RgbaPicture save_picture;

vorn2::Language language(int english) { return english ? vorn2::Language::English : vorn2::Language::French; }

// A panel's line without the spaces that indent it in the game's font.
std::string trimmed(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? "" : line.substr(first);
}

// `text` as a JSON string.
std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// Makes the run the one the page's questions are about while it lasts.
struct Running {
  Running(vorn2::WebHost& host, vorn2::Machine& machine, vorn2::Game& game) {
    running_host = &host;
    running_machine = &machine;
    running_game = &game;
  }
  ~Running() {
    running_host = nullptr;
    running_machine = nullptr;
    running_game = nullptr;
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
};

int run(const vorn2::page::RunRequest& request) {
  vorn2::MachineConfig config;
  config.game_folder = request.game_folder;
  config.save_folder = request.save_folder;
  config.video_card = vorn2::video_card_for_letter(request.letter);
  config.phosphor = request.phosphor;
  const bool recorded = !request.record_file.empty();
  vorn2::WebHost::configure(config, request.game_port, recorded);
  vorn2::WebHost host;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> record_file(
      recorded ? std::fopen(request.record_file.c_str(), "wb") : nullptr,
      [](std::FILE* f) { return f ? std::fclose(f) : 0; });
  std::optional<vorn2::SessionRecorder> recorder;
  if (recorded) {
    if (!record_file) throw std::runtime_error("cannot write " + request.record_file);
    const auto write = [file = record_file.get()](std::string_view text) {
      return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    };
    recorder.emplace(write, request.letter, config.game_port, vorn2::saved_slots(config.save_folder));
  }
  vorn2::Machine machine(config);
  host.attach(machine, recorder ? &*recorder : nullptr);
  // The tab draws and takes its events between the power-on and the program.
  vorn2::page::sleep(0);
  vorn2::Game game(machine);
  host.input().choice_pointer = [&game] { return game.choice_pointer(); };
  host.needs_time = [&game] { return game.music_playing() || game.replay_showing(); };
  game.on_message([](const std::string& text) { vorn2::page::show_text(text); });
  const Running running(host, machine, game);
  return game.run(vorn2::program_arguments(request.letter));
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int vorn2_waiting() { return running_host && running_host->waiting() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int vorn2_asleep_at_poll() { return running_host && running_host->asleep_at_poll() ? 1 : 0; }

// The adapter's picture now, as RGBA at its own resolution (null with no program running).
EMSCRIPTEN_KEEPALIVE const std::uint8_t* vorn2_screen() {
  if (!running_machine || !running_machine->video) return nullptr;
  screen_image = running_machine->video->render();
  vorn2::rgba_of(screen_image, screen_rgba);
  return screen_rgba.data();
}
EMSCRIPTEN_KEEPALIVE int vorn2_screen_width() { return screen_image.width; }
EMSCRIPTEN_KEEPALIVE int vorn2_screen_height() { return screen_image.height; }

// The JSON of the headless "state" command (null with no program running).
EMSCRIPTEN_KEEPALIVE const char* vorn2_state() {
  if (!running_game) return nullptr;
  state_text = running_game->state_json();
  return state_text.c_str();
}

// Brings the recording of the run to its last poll, so that the page copies
// the session as it stands.
EMSCRIPTEN_KEEPALIVE void vorn2_catch_up_recording() {
  if (running_host) running_host->catch_up_recording();
}

// The saved games' ten slots of the save folder `saves` of the game in
// `game`, in the player's language (`english` 0 or 1), as JSON:
// [{digit, saved, lines}], the lines as the window's panel has them.
EMSCRIPTEN_KEEPALIVE const char* vorn2_saves_panel(const char* game, const char* saves, int english) {
  const std::filesystem::path game_folder = game;
  const auto heading = [&game_folder](int chapter) {
    return vorn2::chapter_heading(*vorn2::folder_source(game_folder), chapter);
  };
  const auto no_picture = [](std::span<const std::uint8_t>) { return std::optional<vorn2::RgbaPicture>(); };
  std::string json = "[";
  for (const vorn2::SlotView& slot :
       vorn2::slot_views(vorn2::saved_slots(saves), language(english), heading, no_picture)) {
    std::string lines;
    for (const std::string& line : vorn2::slot_text(slot, language(english))) {
      lines += (lines.empty() ? "" : ",") + json_string(trimmed(line));
    }
    json += (json.size() > 1 ? "," : "") + std::string("{\"digit\":") + std::to_string(slot.digit) +
            ",\"saved\":" + (slot.kind == vorn2::SlotView::Kind::Game ? "true" : "false") + ",\"lines\":[" + lines +
            "]}";
  }
  answer = json + "]";
  return answer.c_str();
}

// The command buttons in the player's language, as JSON: [{label, key,
// asksSlot}], the key by its name (none for help, the host's own).
EMSCRIPTEN_KEEPALIVE const char* vorn2_command_buttons(int english) {
  std::string json = "[";
  for (const vorn2::CommandButton& button : vorn2::command_buttons(language(english))) {
    const std::optional<vorn2::KeyBytes> key = vorn2::command_key(button.command);
    const bool asks_slot = button.command == vorn2::Command::Save || button.command == vorn2::Command::Restore;
    json += (json.size() > 1 ? "," : "") + std::string("{\"label\":") + json_string(button.label) +
            ",\"key\":" + json_string(key ? vorn2::key_name(*key).value_or("") : "") +
            ",\"asksSlot\":" + (asks_slot ? "true" : "false") + "}";
  }
  answer = json + "]";
  return answer.c_str();
}

// The help panel's lines for the page, as JSON: [line, ...].
EMSCRIPTEN_KEEPALIVE const char* vorn2_help_lines(int english) {
  std::string json = "[";
  for (const std::string& line : vorn2::help_lines(language(english), vorn2::HelpHost::Page)) {
    json += (json.size() > 1 ? "," : "") + json_string(line);
  }
  answer = json + "]";
  return answer.c_str();
}

// The picture kept with a save of the scene shown now: RGBA bytes of
// SAVE_PICTURE_WIDTH x SAVE_PICTURE_HEIGHT (null with no program running).
EMSCRIPTEN_KEEPALIVE const std::uint8_t* vorn2_save_picture() {
  if (!running_machine || !running_machine->video) return nullptr;
  save_picture = vorn2::save_picture(running_machine->video->render());
  return save_picture.rgba.data();
}
EMSCRIPTEN_KEEPALIVE int vorn2_save_picture_width() { return vorn2::SAVE_PICTURE_WIDTH; }
EMSCRIPTEN_KEEPALIVE int vorn2_save_picture_height() { return vorn2::SAVE_PICTURE_HEIGHT; }

// The name of the picture kept for `size` bytes of a save at `bytes`.
EMSCRIPTEN_KEEPALIVE const char* vorn2_save_picture_name(const std::uint8_t* bytes, int size) {
  answer = vorn2::save_picture_name({bytes, static_cast<std::size_t>(size)});
  return answer.c_str();
}

// A prompt of the game's waits for its key (a slot's digit after s or c).
EMSCRIPTEN_KEEPALIVE int vorn2_prompt_showing() { return running_game && running_game->prompt_showing() ? 1 : 0; }

// The name of slot `digit`'s file in a save folder.
EMSCRIPTEN_KEEPALIVE const char* vorn2_slot_file(int digit) {
  answer = vorn2::saved_game_file(digit);
  return answer.c_str();
}

// The name of the game in `folder`.
EMSCRIPTEN_KEEPALIVE const char* vorn2_game_title(const char* folder) {
  answer = vorn2::game_title({vorn2::folder_source(folder)});
  return answer.c_str();
}

// The slot a file of that name is for, or -1.
EMSCRIPTEN_KEEPALIVE int vorn2_slot_of_file_name(const char* name) {
  return vorn2::slot_of_file_name(name).value_or(-1);
}

// What keeps the `size` bytes at `bytes` (a file's first ones, at most one
// past a saved game's size) from being a saved game, by the rule the game's
// restore goes by; "" for a saved game.
EMSCRIPTEN_KEEPALIVE const char* vorn2_saved_game_fault(const std::uint8_t* bytes, int size) {
  answer = vorn2::saved_game_fault({bytes, static_cast<std::size_t>(size)}).value_or("");
  return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE int vorn2_saved_game_size() { return static_cast<int>(vorn2::saved_game_size()); }

// The picture as the page shows it in its canvas of width x height device
// pixels, RGBA; nothing before the program shows one.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* vorn2_sharp_picture(int width, int height) {
  if (!running_host) return nullptr;
  const std::vector<std::uint8_t>& rgba = running_host->sharp_picture(width, height);
  return rgba.empty() ? nullptr : rgba.data();
}

// The window's layout of the sharp picture for a canvas of output_w x
// output_h: six numbers into `out`, the texture size and the area (x, y, w, h).
EMSCRIPTEN_KEEPALIVE void vorn2_fit_layout(int width, int height, double pixel_aspect, int output_w, int output_h,
                                           int* out) {
  const vorn2::Layout layout = vorn2::fit_layout(width, height, pixel_aspect, output_w, output_h);
  const int numbers[] = {layout.texture_w, layout.texture_h, layout.area.x,
                         layout.area.y,    layout.area.w,    layout.area.h};
  std::copy(std::begin(numbers), std::end(numbers), out);
}

}  // extern "C"

int main() {
  // The page finishes its own start before the first run begins.
  vorn2::page::sleep(0);
  for (;;) {
    std::optional<vorn2::page::RunRequest> request;
    while (!(request = vorn2::page::run_request())) vorn2::page::sleep(vorn2::page::UNTIL_EVENT);
    int status = 0;
    try {
      status = run(*request);
    } catch (const vorn2::RunReplaced&) {
      continue;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "vorn2: %s\n", e.what());
      status = HOST_FAILURE_STATUS;
    }
    vorn2::page::program_ended(status);
  }
}
