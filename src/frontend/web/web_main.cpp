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

#include "frontend/common/layout.h"
#include "frontend/common/rgba_picture.h"
#include "frontend/common/saved_slots.h"
#include "frontend/common/session_recorder.h"
#include "frontend/common/text_panel.h"
#include "frontend/web/page.h"
#include "frontend/web/rgba_picture.h"
#include "frontend/web/web_host.h"
#include "game/game.h"
#include "platform/video_card.h"

namespace {

// How often the page is asked whether it has put a game in place.
constexpr unsigned REQUEST_POLL_MS = 50;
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
vorn2::RgbaPicture saves_panel;
std::string saves_text;
std::string fault_text;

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

// The saved games of `folder` as the panel the page lays over the picture:
// its RGBA bytes, its size by the two calls after, its lines by the third.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* vorn2_saves_panel(const char* folder) {
  const std::vector<std::string> lines = vorn2::saves_overlay_lines(folder);
  saves_panel = vorn2::text_panel(lines);
  saves_text.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) saves_text += (i ? "\n" : "") + lines[i];
  return saves_panel.rgba.data();
}
EMSCRIPTEN_KEEPALIVE int vorn2_saves_panel_width() { return saves_panel.width; }
EMSCRIPTEN_KEEPALIVE int vorn2_saves_panel_height() { return saves_panel.height; }
EMSCRIPTEN_KEEPALIVE const char* vorn2_saves_panel_text() { return saves_text.c_str(); }

// What keeps the `size` bytes at `bytes` (a file's first ones, at most one
// past a saved game's size) from being a saved game, by the rule the game's
// restore goes by; "" for a saved game.
EMSCRIPTEN_KEEPALIVE const char* vorn2_saved_game_fault(const std::uint8_t* bytes, int size) {
  fault_text = vorn2::saved_game_fault({bytes, static_cast<std::size_t>(size)}).value_or("");
  return fault_text.c_str();
}
EMSCRIPTEN_KEEPALIVE int vorn2_saved_game_size() { return static_cast<int>(vorn2::saved_game_size()); }

// The window's presentation rule for a canvas of output_w x output_h: six
// numbers into `out`, the texture size and the area (x, y, w, h).
EMSCRIPTEN_KEEPALIVE void vorn2_fit_layout(int width, int height, double pixel_aspect, int output_w, int output_h,
                                           int* out) {
  const vorn2::Layout layout = vorn2::fit_layout(width, height, pixel_aspect, output_w, output_h);
  const int numbers[] = {layout.texture_w, layout.texture_h, layout.area.x,
                         layout.area.y,    layout.area.w,    layout.area.h};
  std::copy(std::begin(numbers), std::end(numbers), out);
}

}  // extern "C"

int main() {
  for (;;) {
    std::optional<vorn2::page::RunRequest> request;
    while (!(request = vorn2::page::run_request())) emscripten_sleep(REQUEST_POLL_MS);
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
