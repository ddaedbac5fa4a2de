// vorn2-play: the launcher. Picks the display letter, the game folder and the
// save folder, and starts vorn2 with the launcher marker.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "frontend/common/command_line.h"
#include "frontend/common/game_folder.h"
#include "frontend/common/game_sources.h"
#include "frontend/common/remembered_state.h"
#include "frontend/launcher/engine_run.h"
#include "frontend/launcher/folders.h"
#include "frontend/launcher/game_library.h"
#include "frontend/launcher/launch_options.h"
#include "frontend/launcher/save_files.h"
#include "frontend/launcher/settings.h"
#include "game/game.h"

namespace {

using vorn2::LaunchOptions;

// Statuses for the launcher's own failures. Once the game has been started, start_engine() hands
// its status through unchanged.
constexpr int CANNOT_MAKE_FOLDER = 73;
constexpr int CANNOT_START = 71;
constexpr int OUT_OF_MEMORY = 70;
// The chooser's status when the player left it without a game.
constexpr int CHOOSER_LEFT = 1;

// Messages go to the standard error, since the standard output may be carrying an exported save or
// a list.
void say(const std::string& message) { std::fprintf(stderr, "vorn2-play: %s\n", message.c_str()); }

// --list-saves, --export-save or --import-save: the saves, not the game.
bool saves_asked(const LaunchOptions& options) {
  // An empty vector means the option was not given, as both copying options take two words.
  return options.list_saves || !options.export_save.empty() || !options.import_save.empty();
}

// The command line alone, to learn the game folder (and answer --help,
// --version or a usage error).
std::optional<int> read_command_line(int argc, char** argv, LaunchOptions& options) {
  // The app may be local, because what it parsed lives on in `options`. A returned value ends the
  // launcher with that status; nothing returned means go on, a convention the other steps of
  // launch() share.
  CLI::App app{"", "vorn2-play"};
  vorn2::add_launcher_options(app, options, vorn2::settings_file());
  return vorn2::parse_command_line(app, argc, argv);
}

// Without a game named: the demo, or with more games known (and a window to
// play in) the chooser.
std::optional<int> choose_game_folder(LaunchOptions& options, const std::filesystem::path& state_file) {
  // On going on, `options.data` names the game, which read_settings() and the later steps count on
  // when they take its first element.
  if (!options.data.empty()) return std::nullopt;
  const auto demo = vorn2::bundled_game();
  const vorn2::RememberedState state = vorn2::read_state(state_file);
  // One known game is not enough for a choice, so the demo is taken then. Neither a headless
  // script nor a save command may be held up by a window.
  const bool chooser = vorn2::library_games(state, demo).size() > 1 && options.script.empty() && !saves_asked(options);
  if (chooser) {
    // The chooser is the engine program run with --choose-game, so its arguments are put together
    // much as engine_arguments() does it.
    std::vector<std::string> args{vorn2::engine_program().string()};
    const std::vector<std::string> own = vorn2::program_arguments(options.display.at(0));
    args.insert(args.end(), own.begin(), own.end());
    args.insert(args.end(), {"--choose-game", "--state", state_file.string()});
    if (demo) args.insert(args.end(), {"--data", demo->string()});
    const std::vector<std::string> play = vorn2::play_arguments(options.host);
    args.insert(args.end(), play.begin(), play.end());
    const std::optional<int> status = vorn2::run_and_wait(args);
    if (!status) {
      say("cannot start " + args[0]);
      return CANNOT_START;
    }
    // Esc in the chooser leaves, as Esc leaves the game.
    if (*status == CHOOSER_LEFT) return 0;
    // Any other failure of the chooser becomes the launcher's own status.
    if (*status != 0) return *status;
    // The chooser ran as another process, so its choice is picked up by reading the state file
    // again; `state` from before the run is out of date. If no known game is recorded there, the
    // demo below is used.
    vorn2::RememberedState chosen = vorn2::read_state(state_file);
    if (const vorn2::KnownGame* game = chosen.last_game ? vorn2::known_game(chosen, *chosen.last_game) : nullptr) {
      options.data.assign(game->sources.begin(), game->sources.end());
      return std::nullopt;
    }
  }
  if (!demo) {
    say("give a game folder (this copy has no bundled game)");
    return vorn2::USAGE_ERROR;
  }
  options.data = {demo->string()};
  return std::nullopt;
}

// What the window remembered, under the settings file and the command line.
void apply_remembered(const std::filesystem::path& state_file, const std::filesystem::path& game,
                      LaunchOptions& options) {
  // Values that were not remembered leave the defaults of `options` alone. The display is kept per
  // game, unlike the rest, and so comes from the game's own entry.
  vorn2::RememberedState state = vorn2::read_remembered(state_file);
  if (state.volume) options.host.volume = *state.volume;
  if (state.mute) options.host.mute = *state.mute;
  if (state.fullscreen) options.host.fullscreen = *state.fullscreen;
  if (state.phosphor) options.host.machine.phosphor = *state.phosphor;
  if (state.language) options.host.language = *state.language;
  if (state.picture) options.host.picture = *state.picture;
  if (const vorn2::KnownGame* known = vorn2::known_game(state, game); known && known->display) {
    options.display = std::string(1, *known->display);
  }
}

// The settings file, then the command line again, which wins.
std::optional<int> read_settings(int argc, char** argv, LaunchOptions& options,
                                 const std::filesystem::path& state_file) {
  // The layers are built up on a fresh object, because `options` already holds what the first
  // parse of the command line set. Later layers overwrite earlier ones: defaults, remembered
  // state, settings file, command line. With a remembered volume of 40 and 60 in the settings,
  // --volume 80 gives 80, and without that option 60 stands.
  LaunchOptions chosen;
  // The game may come from the chooser or be the demo, which the command line does not name, so it
  // is carried over.
  chosen.data = options.data;
  // The game's first source is the key to its remembered display and its settings section;
  // `options.data` must not be empty here.
  apply_remembered(state_file, options.data.front(), chosen);
  CLI::App app{"", "vorn2-play"};
  vorn2::add_launcher_options(app, chosen, vorn2::settings_file());
  if (auto error = vorn2::apply_settings(vorn2::settings_file(), options.data.front(), app)) {
    say(*error);
    return vorn2::USAGE_ERROR;
  }
  // The same arguments are parsed a second time, now over the settings. This must stay after
  // apply_settings(), or the file would win.
  if (auto done = vorn2::parse_command_line(app, argc, argv)) return done;
  if (chosen.data.empty()) chosen.data = options.data;
  // Replaced only at the very end, so an error above leaves the caller's options as they were.
  options = chosen;
  return std::nullopt;
}

// The game's sources opened and looked into for what the game needs; `title`
// is then the game's name.
std::optional<int> check_game_folder(const LaunchOptions& options, std::string& title) {
  // The sources are opened before anything is started, so that a wrong path or an incomplete game
  // is reported by the launcher itself. `title` is set only on success.
  std::vector<std::shared_ptr<const vorn2::GameSource>> sources;
  try {
    sources = vorn2::open_game_sources({options.data.begin(), options.data.end()});
  } catch (const vorn2::SourceError& e) {
    say(std::string("--data: ") + e.what());
    return vorn2::USAGE_ERROR;
  }
  // What is needed depends on the display, so the letter must be the final one, after
  // read_settings().
  const std::vector<std::string> missing = vorn2::missing_game_files(sources, options.display[0]);
  if (missing.empty()) {
    title = vorn2::game_title(sources);
    return std::nullopt;
  }
  std::string names;
  // Joins the names with commas: "A" and "B" become "A, B".
  for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
  // Lists the sources in quotes: for x and y, the first turn gives 'x' and the second appends "
  // and 'y'".
  std::string given;
  for (const std::string& source : options.data)
    given += (given.empty() ? "'" : " and '") + vorn2::shown_value(source) + "'";
  say("--data: " + given + " is not a game for display " + options.display + ": it has no " + names);
  return vorn2::USAGE_ERROR;
}

// Settles `options.saves` for good: save_command() and engine_arguments() use the field afterwards
// and expect it filled.
std::optional<int> make_save_folder(LaunchOptions& options) {
  if (options.saves.empty()) options.saves = vorn2::default_save_folder(options.data.front()).string();
  std::error_code ec;
  std::filesystem::create_directories(options.saves, ec);
  // The error code is tested and not the result, as create_directories() also returns false when
  // the folder already exists.
  if (!ec) return std::nullopt;
  say("cannot make the save folder " + options.saves + ": " + ec.message());
  return CANNOT_MAKE_FOLDER;
}

// Element 0 is the program itself. The sources follow one --data each, in their order, since the
// first names the game.
std::vector<std::string> engine_arguments(const LaunchOptions& options, const std::filesystem::path& state_file,
                                          bool first_start) {
  std::vector<std::string> args{vorn2::engine_program().string()};
  const std::vector<std::string> own = vorn2::program_arguments(options.display.at(0));
  args.insert(args.end(), own.begin(), own.end());
  for (const std::string& source : options.data) args.insert(args.end(), {"--data", source});
  args.insert(args.end(), {"--saves", options.saves});
  // A scripted run gets no state file, so it neither reads nor changes what the window remembers.
  if (!options.script.empty()) {
    args.insert(args.end(), {"--headless", options.script});
  } else {
    args.insert(args.end(), {"--state", state_file.string()});
    if (first_start) args.emplace_back("--first-start");
  }
  const std::vector<std::string> play = vorn2::play_arguments(options.host);
  args.insert(args.end(), play.begin(), play.end());
  return args;
}

// --list-saves, --export-save and --import-save, which stand in for the game.
std::optional<int> save_command(const LaunchOptions& options) {
  // At most one of the three commands can be set, because the parser excludes the others; with
  // none of them nothing is returned and the game starts.
  if (options.list_saves) return vorn2::list_saves(options.saves);
  const std::vector<std::string>& copy = options.export_save.empty() ? options.import_save : options.export_save;
  if (copy.empty()) return std::nullopt;
  const char* option = options.export_save.empty() ? "--import-save" : "--export-save";
  // Exactly one digit is accepted: "7" becomes 7 below, while "10" fails on its length and "x" on
  // its range.
  if (copy[0].size() != 1 || copy[0][0] < '0' || copy[0][0] > '9') {
    say(std::string(option) + ": '" + vorn2::shown_value(copy[0]) + "' is not a slot (0 to 9)");
    return vorn2::USAGE_ERROR;
  }
  const int digit = copy[0][0] - '0';
  // `copy[1]` exists, since the option takes exactly two words.
  return options.export_save.empty() ? vorn2::import_save(options.saves, digit, copy[1])
                                     : vorn2::export_save(options.saves, digit, copy[1], options.force);
}

// The && matters: with a script, remember_played() is not called at all and the library stays
// untouched. Its result tells the engine whether to get --first-start.
int start_engine(const LaunchOptions& options, const std::filesystem::path& state_file, const std::string& title) {
  // A game played in the window joins the library.
  const bool first_start =
      options.script.empty() && vorn2::remember_played(state_file, {options.data.begin(), options.data.end()}, title);
  const std::vector<std::string> args = engine_arguments(options, state_file, first_start);
  // No status means that the program could not be started, as opposed to one that ran and failed.
  if (auto status = vorn2::run_and_wait(args)) return *status;
  say("cannot start " + args[0]);
  return CANNOT_START;
}

// Runs the steps in an order they depend on. The library commands come first as they need no game;
// the game is chosen before the settings, which have a section for it; the sources are checked
// with the final display; and the save folder must exist before the save commands use it. A save
// command therefore also needs a complete game.
int launch(int argc, char** argv) {
  LaunchOptions options;
  if (auto done = read_command_line(argc, argv, options)) return *done;
  const std::filesystem::path state_file = vorn2::state_file();
  if (options.list_games) return vorn2::list_games(state_file, vorn2::bundled_game());
  if (!options.forget_game.empty()) return vorn2::forget_game(state_file, options.forget_game);
  if (auto done = choose_game_folder(options, state_file)) return *done;
  if (auto done = read_settings(argc, argv, options, state_file)) return *done;
  std::string title;
  if (auto done = check_game_folder(options, title)) return *done;
  if (auto done = make_save_folder(options)) return *done;
  if (auto done = save_command(options)) return *done;
  return start_engine(options, state_file, title);
}

}  // namespace

// Memory can run out in any step, so the handler surrounds the whole launch.
int main(int argc, char** argv) {
  try {
    return launch(argc, argv);
  } catch (const std::bad_alloc&) {
    say("out of memory");
    return OUT_OF_MEMORY;
  }
}
