#include "frontend/common/host_options.h"

#include <cctype>
#include <cstdlib>

#include "frontend/common/command_line.h"
#include "frontend/common/game_folder.h"
#include "frontend/common/remembered_state.h"
#include "game/game.h"

namespace vorn2 {

namespace {

constexpr int LARGEST_SCALE = 8;

// "fit" or a whole scale.
CLI::Validator scale_value() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        if (value == "fit") {
          value = "0";
          return "";
        }
        return whole_number(1, LARGEST_SCALE)(value).empty()
                   ? ""
                   : "'" + value + "' is not fit or a whole number from 1 to " + std::to_string(LARGEST_SCALE);
      },
      "fit|1-" + std::to_string(LARGEST_SCALE));
}

// A phosphor's name in any case, as the number of its Phosphor.
CLI::Validator phosphor_value() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (const std::optional<Phosphor> p = phosphor_of_name(value)) {
          value = std::to_string(static_cast<int>(*p));
          return "";
        }
        return one_of({"amber", "green", "white"})(value);
      },
      "amber|green|white");
}

// A name of `names` as the number of its place among them.
CLI::Validator named_value(std::vector<std::string> names) {
  std::string all;
  for (const std::string& name : names) all += (all.empty() ? "" : "|") + name;
  return CLI::Validator(
      [names](std::string& value) -> std::string {
        for (std::size_t i = 0; i < names.size(); ++i) {
          if (value == names[i]) {
            value = std::to_string(i);
            return "";
          }
        }
        return one_of(names)(value);
      },
      all);
}

}  // namespace

Language player_language(const HostOptions& options) {
  if (options.language) return *options.language;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* locale = std::getenv(name); locale && *locale) return language_of_locale(locale);
  }
  return Language::French;
}

void add_play_options(CLI::App& app, HostOptions& options) {
  app.add_option("--scale", options.scale, "window size: fit the screen, or N times 640 x 480 (held to the screen)")
      ->type_name("fit|N")
      ->transform(scale_value())
      ->default_str("fit");
  app.add_flag("--fullscreen,!--no-fullscreen", options.fullscreen, "start in full screen (default: no)");
  app.add_flag("--mute,!--no-mute", options.mute, "no sound (default: no)");
  app.add_option("--volume", options.volume, "loudness in percent")
      ->type_name("PERCENT")
      ->check(whole_number(0, 100))
      ->capture_default_str();
  app.add_flag("--pause-when-minimised,!--no-pause-when-minimised", options.pause_when_minimised,
               "stop the clock and the sound while the window is minimised (default: yes)");
  app.add_option("--phosphor", options.machine.phosphor, "colour of the Hercules monitor: amber, green or white")
      ->type_name("COLOUR")
      ->transform(phosphor_value())
      ->default_str("amber");
  app.add_option("--language", options.language,
                 "language of the window's messages, help and menus: fr or en (default: the locale's)")
      ->type_name("fr|en")
      ->transform(named_value({"fr", "en"}));
  app.add_option("--picture", options.picture, "the picture: sharp at any size, or whole pixels only")
      ->type_name("sharp|whole")
      ->transform(named_value({"sharp", "whole"}))
      ->default_str("sharp");
  app.add_option(
         "--record", options.record,
         "write the session in the window as a headless script into FILE (a fault's report: see the headless guide)")
      ->type_name("FILE");
  app.add_option("--start-chapter", options.start_chapter,
                 "for authors: start at chapter N (0-6), past the title page, as a chapter end loads it")
      ->type_name("N")
      ->check(whole_number(0, 6));
  app.add_option("--chapter-file", options.chapter_file,
                 "for authors: keep the number of the chapter being played in FILE (vorn2-studio watch reads it)")
      ->type_name("FILE");
  app.add_flag("--game-port", options.machine.game_port, "fit a game adapter (default: when a gamepad is attached)");
  app.add_option("--dos-memory", options.machine.dos_memory_kib, "free DOS memory in KiB")
      ->type_name("KIB")
      ->check(whole_number(0, 640))
      ->capture_default_str();
  app.add_option("--heap", options.machine.heap_bytes, "the program's heap in bytes")
      ->type_name("BYTES")
      ->check(whole_number(0, 65536))
      ->capture_default_str();
}

std::vector<std::string> play_arguments(const HostOptions& options) {
  const HostOptions defaults;
  std::vector<std::string> args;
  if (options.scale != defaults.scale) args.insert(args.end(), {"--scale", std::to_string(options.scale)});
  if (options.fullscreen) args.emplace_back("--fullscreen");
  if (options.mute) args.emplace_back("--mute");
  if (options.volume != defaults.volume) args.insert(args.end(), {"--volume", std::to_string(options.volume)});
  if (!options.pause_when_minimised) args.emplace_back("--no-pause-when-minimised");
  if (options.machine.phosphor != defaults.machine.phosphor) {
    args.insert(args.end(), {"--phosphor", phosphor_name(options.machine.phosphor)});
  }
  if (options.language) args.insert(args.end(), {"--language", language_code(*options.language)});
  if (options.picture != defaults.picture) args.insert(args.end(), {"--picture", picture_fit_name(options.picture)});
  if (options.record) args.insert(args.end(), {"--record", options.record->string()});
  if (options.start_chapter != 0) args.insert(args.end(), {"--start-chapter", std::to_string(options.start_chapter)});
  if (options.chapter_file) args.insert(args.end(), {"--chapter-file", options.chapter_file->string()});
  if (options.machine.game_port) args.emplace_back("--game-port");
  if (options.machine.dos_memory_kib != defaults.machine.dos_memory_kib) {
    args.insert(args.end(), {"--dos-memory", std::to_string(options.machine.dos_memory_kib)});
  }
  if (options.machine.heap_bytes != defaults.machine.heap_bytes) {
    args.insert(args.end(), {"--heap", std::to_string(options.machine.heap_bytes)});
  }
  return args;
}

std::optional<int> read_host_options(const std::vector<std::string>& args, HostOptions& options) {
  CLI::App app{"The vorn2 engine on a simulated PC.", "vorn2"};
  set_usage(app, "Usage: vorn2 LETTER MARKER [OPTIONS]");
  std::string data = ".";
  std::string saves;
  std::string script;
  app.add_option("--data", data, "game folder (the DOS current directory)")->type_name("DIR")->capture_default_str();
  app.add_option("--saves", saves, "folder for saved games (default: the game folder)")->type_name("DIR");
  app.add_option("--headless", script, "run the script instead of opening a window")->type_name("SCRIPT");
  app.add_option("--state", options.state_file, "remember what the player changes in the window in FILE")
      ->type_name("FILE");
  app.add_flag("--first-start", options.first_start, "the game's first start: say which key opens help");
  app.add_flag("--choose-game", options.choose_game,
               "open the chooser of the games in the --state file and the --data game; the one chosen becomes the "
               "last game (exit status 1: none chosen)");
  add_play_options(app, options);
  app.footer(
      "LETTER is the display (E, C, A, T or H) and MARKER the launcher's marker; vorn2-play passes both.\n"
      "Keys in the window: F11 or Alt+Enter full screen, F12 screenshot, Ctrl+- and Ctrl++ volume.");
  if (auto done = parse_command_line(app, std::vector<std::string>(args.rbegin(), args.rend()))) return done;
  options.machine.game_folder = data;
  options.machine.save_folder = saves.empty() ? data : saves;
  options.title = game_title(data);
  if (!script.empty()) options.headless_script = script;
  return std::nullopt;
}

}  // namespace vorn2
