/*
 * Turns the host's command line into a HostOptions, and a HostOptions back into arguments.
 * read_host_options builds a CLI11 app, adds its own options and those of add_play_options,
 * parses, then derives the folders from what was given. Several validators here do more than
 * check: they rewrite a word such as fit or en into the number that CLI11 stores in the bound
 * field. play_arguments goes the other way and writes words again, so an option added to
 * add_play_options also needs a line there to be passed on. player_language settles the language
 * when no option names one.
 */
#include "frontend/common/host_options.h"

#include <cctype>
#include <cstdlib>

#include "frontend/common/command_line.h"
#include "frontend/common/game_folder.h"
#include "frontend/common/remembered_state.h"

namespace vorn2 {

namespace {

// The check, the error message and the type text in scale_value all use this bound, so they stay
// in step.
constexpr int LARGEST_SCALE = 8;

// "fit" or a whole scale.
CLI::Validator scale_value() {
  // An empty string from a CLI11 validator means the value is accepted; anything else is the error
  // message. The value comes by reference, so it can be rewritten, which works only when the
  // validator is added with transform: check discards changes.
  return CLI::Validator(
      [](std::string& value) -> std::string {
        // HostOptions::scale is an int in which 0 means fit, so the word becomes "0" before CLI11
        // converts it.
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
        // tolower is undefined for negative values other than EOF, which a plain char above 127
        // may be, hence the cast to unsigned char.
        for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (const std::optional<Phosphor> p = phosphor_of_name(value)) {
          // CLI11 converts the text to the enum through its number, so the name is replaced by
          // that number.
          value = std::to_string(static_cast<int>(*p));
          return "";
        }
        // No phosphor has this name, so one_of is called for its error message, which sees the
        // value already in lower case.
        return one_of({"amber", "green", "white"})(value);
      },
      "amber|green|white");
}

// Where saves go by default: the game folder, or the folder an archive or
// an image of the game lies in.
std::filesystem::path save_folder_beside(const std::filesystem::path& source) {
  // With an error code is_directory does not throw: a path that cannot be examined counts as a
  // file, and its parent is taken.
  std::error_code ec;
  if (std::filesystem::is_directory(source, ec)) return source;
  // "disks/game.zip" gives "disks"; a bare "game.zip" has an empty parent, which becomes the
  // current folder.
  const std::filesystem::path parent = source.parent_path();
  return parent.empty() ? "." : parent;
}

// A name of `names` as the number of its place among them.
CLI::Validator named_value(std::vector<std::string> names) {
  // The names joined for the validator's description: fr and en give "fr|en".
  std::string all;
  for (const std::string& name : names) all += (all.empty() ? "" : "|") + name;
  // The names are captured by copy because the validator lives on in the option after this
  // function returns.
  return CLI::Validator(
      [names](std::string& value) -> std::string {
        for (std::size_t i = 0; i < names.size(); ++i) {
          if (value == names[i]) {
            // The place must equal the enum's value, so the list has to follow the enum's order:
            // in {"fr", "en"}, en becomes "1", which is Language::English.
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
  // The first variable that is set and not empty decides alone: with LC_ALL=fr_FR and LANG=en_GB
  // the answer is French, while an empty LC_ALL is passed over.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* locale = std::getenv(name); locale && *locale) return language_of_locale(locale);
  }
  return Language::French;
}

void add_play_options(CLI::App& app, HostOptions& options) {
  app.add_flag("--game-port", options.machine.game_port, "fit a game adapter even when no gamepad is attached")
      ->group(PLAYING_OPTIONS);
  // default_str only sets the text the help shows; without it the field's 0 would not read as fit.
  // It has to be kept in step with the field's initial value.
  app.add_option("--scale", options.scale,
                 "the window's size: fit the screen, or N times 640 x 480 (held to the screen)")
      ->type_name("fit|N")
      ->transform(scale_value())
      ->default_str("fit")
      ->group(WINDOW_OPTIONS);
  // In CLI11 the "!" marks a name that sets the flag to false, so each pair drives one bool.
  app.add_flag("--fullscreen,!--no-fullscreen", options.fullscreen, "start in full screen, or not (the default)")
      ->group(WINDOW_OPTIONS);
  app.add_flag("--mute,!--no-mute", options.mute, "no sound, or sound (the default)")->group(WINDOW_OPTIONS);
  // capture_default_str reads the variable at this moment, so whatever options.volume holds when
  // add_play_options is called is shown as the default.
  app.add_option("--volume", options.volume, "the loudness in percent, 0 to 100")
      ->type_name("PERCENT")
      ->check(whole_number(0, 100))
      ->capture_default_str()
      ->group(WINDOW_OPTIONS);
  app.add_flag("--pause-when-minimised,!--no-pause-when-minimised", options.pause_when_minimised,
               "stop the clock and the sound while the window is minimised (the default), or play on")
      ->group(WINDOW_OPTIONS);
  app.add_option("--phosphor", options.machine.phosphor, "the colour of the Hercules monitor: amber, green or white")
      ->type_name("COLOUR")
      ->transform(phosphor_value())
      ->default_str("amber")
      ->group(WINDOW_OPTIONS);
  // The field is optional and stays empty without the option, which is how player_language knows
  // to ask the locale.
  app.add_option("--language", options.language,
                 "the language of the window's messages, help and menus: fr or en (default: the locale's)")
      ->type_name("fr|en")
      ->transform(named_value({"fr", "en"}))
      ->group(WINDOW_OPTIONS);
  app.add_option("--picture", options.picture, "the picture: sharp at any size, or whole pixels only")
      ->type_name("sharp|whole")
      ->transform(named_value({"sharp", "whole"}))
      ->default_str("sharp")
      ->group(WINDOW_OPTIONS);
  app.add_option("--record", options.record,
                 "write the session in the window into FILE as a headless script that plays it again (to report "
                 "a fault)")
      ->type_name("FILE")
      ->group(AUTHOR_OPTIONS);
  app.add_option("--start-chapter", options.start_chapter,
                 "start at chapter N (0 to 6), past the title page, as the chapter before it would end")
      ->type_name("N")
      ->check(whole_number(0, 6))
      ->group(AUTHOR_OPTIONS);
  app.add_option("--chapter-file", options.chapter_file,
                 "keep the number of the chapter being played in FILE (vorn2-studio watch reads it)")
      ->type_name("FILE")
      ->group(AUTHOR_OPTIONS);
  app.add_option("--replay", options.replay,
                 "first play the keys of the headless script FILE (a recorded session), as fast as the game "
                 "takes them")
      ->type_name("FILE")
      ->group(AUTHOR_OPTIONS);
  app.add_option("--notice", options.notice,
                 "show the lines of FILE over the picture while it has any (vorn2-studio watch writes its builds' "
                 "mistakes there)")
      ->type_name("FILE")
      ->group(AUTHOR_OPTIONS);
  app.add_option("--dos-memory", options.machine.dos_memory_kib, "the free DOS memory in KiB, 0 to 640")
      ->type_name("KIB")
      ->check(whole_number(0, 640))
      ->capture_default_str()
      ->group(AUTHOR_OPTIONS);
  app.add_option("--heap", options.machine.heap_bytes, "the program's heap in bytes, 0 to 65536")
      ->type_name("BYTES")
      ->check(whole_number(0, 65536))
      ->capture_default_str()
      ->group(AUTHOR_OPTIONS);
}

// Each option and its value are separate elements, so a path with spaces needs no quoting. Options
// that are all at their defaults give an empty list.
std::vector<std::string> play_arguments(const HostOptions& options) {
  // Values are compared with a fresh HostOptions, so a new default in the struct is followed here.
  // The bool flags are tested directly and rely on their defaults staying as they are.
  const HostOptions defaults;
  std::vector<std::string> args;
  if (options.scale != defaults.scale) args.insert(args.end(), {"--scale", std::to_string(options.scale)});
  if (options.fullscreen) args.emplace_back("--fullscreen");
  if (options.mute) args.emplace_back("--mute");
  if (options.volume != defaults.volume) args.insert(args.end(), {"--volume", std::to_string(options.volume)});
  // The default is true, so only the negated name ever needs passing on.
  if (!options.pause_when_minimised) args.emplace_back("--no-pause-when-minimised");
  if (options.machine.phosphor != defaults.machine.phosphor) {
    // Written as a name, since phosphor_value reads names and not the enum's number.
    args.insert(args.end(), {"--phosphor", phosphor_name(options.machine.phosphor)});
  }
  if (options.language) args.insert(args.end(), {"--language", language_code(*options.language)});
  if (options.picture != defaults.picture) args.insert(args.end(), {"--picture", picture_fit_name(options.picture)});
  if (options.record) args.insert(args.end(), {"--record", options.record->string()});
  // Tests whether a chapter was given, not its value, so chapter 0 is passed on too.
  if (options.start_chapter) args.insert(args.end(), {"--start-chapter", std::to_string(*options.start_chapter)});
  if (options.chapter_file) args.insert(args.end(), {"--chapter-file", options.chapter_file->string()});
  if (options.replay) args.insert(args.end(), {"--replay", options.replay->string()});
  if (options.notice) args.insert(args.end(), {"--notice", options.notice->string()});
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
  CLI::App app{"Run the vorn2 engine on a simulated PC, in a window or headless.", "vorn2"};
  set_usage(app, "vorn2 LETTER MARKER [OPTION]...");
  // Starts with the current folder, so data.front() below is valid without any --data.
  std::vector<std::string> data{"."};
  std::string saves;
  std::string script;
  app.add_option("--data", data,
                 "where the game's files are: a folder, a zip archive or a floppy image; again for each further "
                 "disk, looked in in order (default: the current folder)")
      ->type_name("SOURCE")
      ->group(PLAYING_OPTIONS);
  app.add_option("--saves", saves,
                 "the folder for saved games (default: the game folder, or the one the first source is in)")
      ->type_name("DIR")
      ->group(PLAYING_OPTIONS);
  app.add_option("--headless", script, "play the script instead of opening a window")
      ->type_name("SCRIPT")
      ->group(PLAYING_OPTIONS);
  app.add_option("--state", options.state_file, "remember what the player changes in the window in FILE")
      ->type_name("FILE")
      ->group(WINDOW_OPTIONS);
  app.add_flag("--first-start", options.first_start, "the game's first start: say which key opens help")
      ->group(WINDOW_OPTIONS);
  app.add_flag("--choose-game", options.choose_game,
               "open the chooser of the games in the --state file and the --data game; the one chosen becomes the "
               "last game (exit status 1: none chosen)")
      ->group(WINDOW_OPTIONS);
  add_play_options(app, options);
  app.footer(
      "LETTER is the display (E, C, A, T or H, in either case) and MARKER the\n"
      "launcher's marker; vorn2-play passes both, and players start vorn2-play.\n"
      "See vorn2-play --help for the keys.");
  // CLI11 takes a vector of arguments from its back, so they are handed over reversed. When a
  // status comes back, the folders below are left unset.
  if (auto done = parse_command_line(app, std::vector<std::string>(args.rbegin(), args.rend()))) return done;
  options.machine.game_folder = data.front();
  // With --data a.img --data b.img, a.img is the game folder and b.img the only further source.
  options.more_sources.assign(data.begin() + 1, data.end());
  options.machine.save_folder = saves.empty() ? save_folder_beside(data.front()) : std::filesystem::path(saves);
  if (!script.empty()) options.headless_script = script;
  return std::nullopt;
}

}  // namespace vorn2
