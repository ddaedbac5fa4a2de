// vorn2: the engine on a simulated PC. "vorn2 LETTER MARKER [host options]".
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/common/chapter_report.h"
#include "frontend/common/command_line.h"
#include "frontend/common/game_chooser.h"
#include "frontend/common/game_sources.h"
#include "frontend/common/host_options.h"
#include "frontend/common/remembered_state.h"
#include "frontend/common/saved_slots.h"
#include "frontend/common/script_keys.h"
#include "frontend/common/session_recorder.h"
#include "frontend/headless/headless_host.h"
#include "frontend/sdl/chooser_window.h"
#include "frontend/sdl/sdl_host.h"
#include "game/game.h"
#include "platform/new_file.h"

namespace {

constexpr int SCRIPT_ERROR = 65;
constexpr int NO_INPUT = 66;
constexpr int SOFTWARE_ERROR = 70;
constexpr int RECORDING_CUT = 74;  // the recording could not be written whole
constexpr int CHOOSER_LEFT = 1;

// Runs the program on a machine of the options; `attach` puts the host in
// place once the game is made.
int run(const std::vector<std::string>& program_args, const vorn2::HostOptions& options,
        const std::function<void(vorn2::Machine&, vorn2::Game&)>& attach) {
  vorn2::Machine machine(options.machine);
  vorn2::Game game(machine);
  attach(machine, game);
  std::optional<vorn2::ChapterReport> report;
  if (options.chapter_file) {
    report.emplace(*machine.host, *options.chapter_file, [&game] { return game.chapter(); });
    machine.host = &*report;
  }
  return game.run(program_args, options.start_chapter);
}

// The program's own arguments: the first two, unless they are options.
std::size_t program_argument_count(const std::vector<std::string>& all) {
  // "E --record x" gives 1 and "--record x" gives 0; a third plain word is left to the host
  // options.
  std::size_t own = 0;
  while (own < all.size() && own < 2 && !all[own].starts_with("--")) ++own;
  return own;
}

// What is wrong with the program's own arguments, which would end it at once
// with no word: said here before it starts. Only the first character of the
// letter counts, as in the program; it is taken in either case and given on
// in upper case.
std::optional<std::string> own_arguments_problem(std::vector<std::string>& args) {
  const std::string marker = vorn2::launcher_marker();
  if (args.empty()) return "give the display letter and the launcher's marker: vorn2 LETTER " + marker;
  std::string letter = args[0].substr(0, 1);
  if (std::string problem = vorn2::display_letter()(letter); !problem.empty()) return problem;
  args[0][0] = letter[0];
  if (args.size() < 2) return "give the launcher's marker after the display letter: vorn2 " + args[0] + " " + marker;
  if (!args[1].starts_with(marker))
    return "'" + vorn2::shown_value(args[1]) + "' does not begin with the launcher's marker " + marker;
  return std::nullopt;
}

// What the player changed in the window, into the remembered state: the
// display for this game, the rest for all.
void remember(const std::filesystem::path& file, const std::filesystem::path& game, const vorn2::PlayerOptions& o) {
  vorn2::RememberedState state = vorn2::read_state(file);
  state.volume = o.volume;
  state.mute = o.mute;
  state.fullscreen = o.fullscreen;
  state.phosphor = o.phosphor;
  state.language = o.language;
  state.picture = o.picture;
  if (vorn2::KnownGame* known = vorn2::known_game(state, game)) known->display = o.display;
  try {
    vorn2::write_state(file, state);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "vorn2: %s\n", e.what());
  }
}

// The game in the window until the player leaves it, started again at its
// title when a display is chosen in the menu; the program's exit status.
int play_sessions(vorn2::SdlHost& host, vorn2::SessionRecorder* recorder, std::vector<std::string> program_args,
                  vorn2::HostOptions& options) {
  const std::filesystem::path game_folder = options.machine.game_folder;
  host.chapter_heading = [game = options.machine.game_sources.front()](int chapter) {
    return vorn2::chapter_heading(*game, chapter);
  };
  if (options.state_file) {
    host.remember = [file = *options.state_file, game_folder](const vorn2::PlayerOptions& o) {
      remember(file, game_folder, o);
    };
  }
  for (;;) {
    const int status = run(program_args, options, [&](vorn2::Machine& machine, vorn2::Game& game) {
      host.attach(machine, recorder);
      host.input().choice_pointer = [&game] { return game.choice_pointer(); };
      host.prompt_showing = [&game] { return game.prompt_showing(); };
      host.describe_state = [&game] { return game.state_json(); };
    });
    // A display chosen in the menu: the game starts again at its title, in the same window.
    const std::optional<char> letter = host.restart_display();
    if (status != vorn2::SdlHost::RESTART_STATUS || !letter) return status;
    host.restarted();
    program_args = vorn2::program_arguments(*letter);
    options.machine.video_card = vorn2::video_card_for_letter(*letter);
    options.machine.phosphor = host.options().phosphor;
    options.start_chapter = std::nullopt;
  }
}

int play_in_window(std::vector<std::string> program_args, vorn2::HostOptions& options) {
  vorn2::SdlHost host(options);
  host.configure(options.machine);
  std::unique_ptr<vorn2::NewFile> record_file;
  std::unique_ptr<vorn2::SessionRecorder> recorder;
  if (options.record) {
    // A recording must be there however the run ends: in its place at once,
    // and each piece written as it comes.
    record_file = std::make_unique<vorn2::NewFile>(*options.record);
    if (!record_file->opened() || !record_file->keep()) {
      throw std::runtime_error("--record: cannot write " + options.record->string() + ": " + record_file->error());
    }
    const char letter = program_args.empty() || program_args[0].empty() ? 'E' : program_args[0][0];
    recorder = std::make_unique<vorn2::SessionRecorder>(
        [&record_file](std::string_view text) { return record_file->write(text); }, letter, options.machine.game_port,
        vorn2::saved_slots(options.machine.save_folder));
    // Said on standard error and over the picture.
    recorder->on_cut = [&] {
      host.notify(vorn2::Notice::RecordingCut, options.record->string() + ": " + record_file->error());
    };
  }
  const int status = play_sessions(host, recorder.get(), program_args, options);
  if (recorder && !recorder->cut() && !record_file->keep()) recorder->on_cut();
  // A cut recording is no normal end, whatever the program's status.
  return recorder && recorder->cut() ? RECORDING_CUT : status;
}

// The title page of a game of the library; nothing when its sources cannot
// be read.
std::optional<vorn2::RgbImage> library_title_page(const vorn2::KnownGame& game) {
  try {
    return vorn2::title_page(vorn2::open_game_sources(game.sources), game.display.value_or('E'));
  } catch (const vorn2::SourceError&) {
    return std::nullopt;
  }
}

// The chooser of games: the one chosen becomes the state's last game.
int choose_game(const vorn2::HostOptions& options) {
  if (!options.state_file) {
    std::fputs("vorn2: --choose-game: give the --state file\n", stderr);
    return vorn2::USAGE_ERROR;
  }
  vorn2::RememberedState state = vorn2::read_state(*options.state_file);
  const std::vector<vorn2::KnownGame> games = vorn2::library_games(state, options.machine.game_folder);
  std::vector<vorn2::ChooserEntry> entries;
  for (const vorn2::KnownGame& game : games) {
    entries.push_back({game.title, library_title_page(game), game.last_played});
  }
  vorn2::GameChooser chooser(entries, vorn2::player_language(options));
  const std::optional<int> chosen = vorn2::choose_in_window(chooser, options.scale, options.fullscreen);
  if (!chosen) return CHOOSER_LEFT;
  state.last_game = games[static_cast<std::size_t>(*chosen)].sources.front();
  vorn2::write_state(*options.state_file, state);
  return 0;
}

int play_headless(const std::vector<std::string>& program_args, vorn2::HostOptions& options) {
  std::vector<vorn2::ScriptLine> script = vorn2::load_script(*options.headless_script);
  // An author's replay: its presses before the script's lines.
  if (options.replay) {
    std::vector<vorn2::ScriptLine> keys;
    for (const vorn2::KeyBytes& key : vorn2::script_keys(*options.replay)) keys.push_back({0, vorn2::KeyCommand{key}});
    script.insert(script.begin(), keys.begin(), keys.end());
  }
  vorn2::HeadlessHost host(std::move(script));
  host.configure(options.machine);
  return run(program_args, options, [&host](vorn2::Machine& machine, vorn2::Game& game) {
    host.attach(machine);
    host.describe_state = [&game] { return game.state_json(); };
  });
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> all(argv + 1, argv + argc);
  const auto own = static_cast<std::ptrdiff_t>(program_argument_count(all));
  std::vector<std::string> program_args(all.begin(), all.begin() + own);
  const std::vector<std::string> host_args(all.begin() + own, all.end());

  vorn2::HostOptions options;
  if (auto done = vorn2::read_host_options(host_args, options)) return *done;
  if (auto problem = own_arguments_problem(program_args)) {
    std::fprintf(stderr, "vorn2: %s\n", problem->c_str());
    return vorn2::USAGE_ERROR;
  }
  if (options.record && options.headless_script) {
    std::fputs("vorn2: --record: a headless run is a script already\n", stderr);
    return vorn2::USAGE_ERROR;
  }
  const char letter = program_args.empty() || program_args[0].empty() ? 'E' : program_args[0][0];
  options.machine.video_card = vorn2::video_card_for_letter(letter);
  std::vector<std::filesystem::path> sources{options.machine.game_folder};
  sources.insert(sources.end(), options.more_sources.begin(), options.more_sources.end());
  try {
    options.machine.game_sources = vorn2::open_game_sources(sources);
  } catch (const vorn2::SourceError& e) {
    std::fprintf(stderr, "vorn2: --data: %s\n", e.what());
    return NO_INPUT;
  }
  options.title = vorn2::game_title(options.machine.game_sources);
  std::error_code ignored;
  std::filesystem::create_directories(options.machine.save_folder, ignored);

  try {
    if (options.choose_game) return choose_game(options);
    return options.headless_script ? play_headless(program_args, options) : play_in_window(program_args, options);
  } catch (const vorn2::ScriptError& e) {
    std::fprintf(stderr, "vorn2: %s\n", e.what());
    return SCRIPT_ERROR;
  } catch (const std::bad_alloc&) {
    std::fputs("vorn2: out of memory\n", stderr);
    return SOFTWARE_ERROR;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorn2: %s\n", e.what());
    return SOFTWARE_ERROR;
  }
}
