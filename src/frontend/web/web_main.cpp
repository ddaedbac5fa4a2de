// The engine in a browser tab: runs the program each time the page asks,
// and answers the page's questions (window.vorn2) while the program sleeps.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "frontend/common/command_buttons.h"
#include "frontend/common/game_keys.h"
#include "frontend/common/player_language.h"
#include "frontend/common/saved_slots.h"
#include "frontend/common/saves_panel.h"
#include "frontend/common/session_recorder.h"
#include "frontend/common/sharp_layout.h"
#include "frontend/web/page.h"
#include "frontend/web/rgba_picture.h"
#include "frontend/web/web_host.h"
#include "game/game.h"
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

vorn2::PlayerLanguage language(int english) {
  return english ? vorn2::PlayerLanguage::English : vorn2::PlayerLanguage::French;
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
  std::ofstream record_file;
  std::optional<vorn2::SessionRecorder> recorder;
  if (recorded) {
    record_file.open(request.record_file, std::ios::binary | std::ios::trunc);
    if (!record_file) throw std::runtime_error("cannot write " + request.record_file);
    recorder.emplace(record_file, request.letter, config.game_port, vorn2::saved_slots(config.save_folder));
  }
  vorn2::Machine machine(config);
  host.attach(machine, recorder ? &*recorder : nullptr);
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
  screen_rgba = vorn2::rgba_of(screen_image);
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

// The saved games' ten slots of `folder` in the player's language
// (`english` 0 or 1), as JSON: [{digit, saved, heading, detail}].
EMSCRIPTEN_KEEPALIVE const char* vorn2_saves_panel(const char* folder, int english) {
  std::string json = "[";
  for (const vorn2::SlotEntry& slot : vorn2::saves_panel(folder, language(english))) {
    json += (json.size() > 1 ? "," : "") + std::string("{\"digit\":") + std::to_string(slot.digit) +
            ",\"saved\":" + (slot.saved ? "true" : "false") + ",\"heading\":" + json_string(slot.heading) +
            ",\"detail\":" + json_string(slot.detail) + "}";
  }
  answer = json + "]";
  return answer.c_str();
}

// The command buttons in the player's language, as JSON: [{id, label, key, asksSlot}].
EMSCRIPTEN_KEEPALIVE const char* vorn2_command_buttons(int english) {
  std::string json = "[";
  for (const vorn2::CommandButton& button : vorn2::command_buttons()) {
    json += (json.size() > 1 ? "," : "") + std::string("{\"id\":") + json_string(button.id) +
            ",\"label\":" + json_string(vorn2::in_language(language(english), button.french, button.english)) +
            ",\"key\":" + json_string(button.key) + ",\"asksSlot\":" + (button.asks_slot ? "true" : "false") + "}";
  }
  answer = json + "]";
  return answer.c_str();
}

// The game's keys for the help panel, as JSON: [[keys, what they do], ...].
EMSCRIPTEN_KEEPALIVE const char* vorn2_game_keys(int english) {
  std::string json = "[";
  for (const auto& [keys, what] : vorn2::game_keys(language(english))) {
    json += (json.size() > 1 ? "," : "") + ("[" + json_string(keys) + "," + json_string(what) + "]");
  }
  answer = json + "]";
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
  answer = vorn2::game_title(folder);
  return answer.c_str();
}

// The slot a file of that name is for, or -1.
EMSCRIPTEN_KEEPALIVE int vorn2_slot_of_file_name(const char* name) {
  return vorn2::slot_of_file_name(name).value_or(-1);
}

// Whether `size` bytes at `bytes` are a saved game, by the engine's own check.
EMSCRIPTEN_KEEPALIVE int vorn2_is_saved_game(const std::uint8_t* bytes, int size) {
  return vorn2::saved_game_summary({bytes, static_cast<std::size_t>(size)}) ? 1 : 0;
}

// The sharp picture's layout for a canvas of output_w x output_h: six
// numbers into `out`, the texture size and the area (x, y, w, h).
EMSCRIPTEN_KEEPALIVE void vorn2_sharp_layout(int width, int height, double pixel_aspect, int output_w, int output_h,
                                             int* out) {
  const vorn2::Layout layout = vorn2::sharp_layout(width, height, pixel_aspect, output_w, output_h);
  const int numbers[] = {layout.texture_w, layout.texture_h, layout.area.x,
                         layout.area.y,    layout.area.w,    layout.area.h};
  std::copy(std::begin(numbers), std::end(numbers), out);
}

}  // extern "C"

int main() {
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
