// vorn2-studio: the authoring tools. "new DIR" writes the sources of a new
// game; "build SRC OUT" compiles a game's sources
// into the folder of data files that the engine reads; "extract GAME OUT"
// turns a game folder back into sources; "preview" draws a picture through
// the real display driver; "check" looks for what would spoil a story.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>

#include "authoring/author_error.h"
#include "authoring/flag_names.h"
#include "authoring/game_builder.h"
#include "check_game.h"
#include "core/data_file_names.h"
#include "extract_game.h"
#include "frontend/common/command_line.h"
#include "frontend/common/png_writer.h"
#include "new_game.h"
#include "platform/new_file.h"
#include "preview.h"
#include "story_map.h"
#include "watch.h"

namespace {

// Notes go to stderr, so that stdout holds only a command's own results.
void print_notes(const std::vector<std::string>& notes) {
  for (const std::string& line : notes) std::fprintf(stderr, "vorn2-studio: note: %s\n", line.c_str());
}

// Each command: its arguments, the subcommand that reads them, and the run
// that returns the exit status.

struct NewArguments {
  std::string folder;
};

// The options are bound to the fields of `a` by reference and filled while the command line is
// parsed, so `a` must outlive the parsing. The app owns the returned subcommand. The other add_
// functions work the same way.
CLI::App* add_new(CLI::App& app, NewArguments& a) {
  CLI::App* command = app.add_subcommand("new", "Write the sources of a new game that builds, checks clean and plays");
  command->add_option("DIR", a.folder, "the source folder to write, new or empty")->required();
  return command;
}

int run_new(const NewArguments& a) {
  vorn2::studio::new_game(a.folder);
  std::printf("%s: a new game; build it with: vorn2-studio build %s OUT\n", a.folder.c_str(), a.folder.c_str());
  return 0;
}

struct BuildArguments {
  std::string source;
  std::string out;
  vorn2::authoring::BuildOptions options;
};

// SRC is checked during parsing, so a wrong folder stops the command before anything is built. OUT
// is not checked, as it may not exist yet.
CLI::App* add_build(CLI::App& app, BuildArguments& a) {
  CLI::App* command = app.add_subcommand("build", "build a game folder from its sources");
  command->add_option("SRC", a.source, "the game's source folder")->required()->check(CLI::ExistingDirectory);
  command->add_option("OUT", a.out, "the game folder to write")->required();
  command->add_flag("--fit", a.options.fit, "fit 8 x 1 cells of more than two colours to their two commonest");
  command->add_flag("--typography", a.options.typography,
                    "write typographic characters the font lacks as it can: ’ as ', no-break space as space, œ as oe");
  return command;
}

// The game is built in memory first and written last: when the sources do not build, the exception
// leaves before write_game is called.
int run_build(const BuildArguments& a) {
  vorn2::authoring::BuiltGame game = vorn2::authoring::build_game(a.source, a.options);
  // The name the launcher shows in the window's title.
  if (const auto title = vorn2::authoring::game_title(std::filesystem::path(a.source) / "game.toml")) {
    // The entry is made if it is not there, and assign replaces whatever it held. This has to come
    // before write_game, which writes the files the game holds by then.
    std::vector<std::uint8_t>& file = game.files[std::string(vorn2::GAME_TITLE_FILE)];
    file.assign(title->begin(), title->end());
    file.push_back('\n');
  }
  vorn2::authoring::write_game(game, a.out);
  for (const std::string& line : game.report) std::printf("%s\n", line.c_str());
  return 0;
}

struct ExtractArguments {
  std::string game;
  std::string sources;
};

CLI::App* add_extract(CLI::App& app, ExtractArguments& a) {
  CLI::App* command = app.add_subcommand("extract", "turn a game folder into sources that build gives back");
  command->add_option("GAME", a.game, "the game folder")->required()->check(CLI::ExistingDirectory);
  command->add_option("OUT", a.sources, "the source folder to write")->required();
  return command;
}

// Notes do not change the exit status: an extraction that returns with notes still counts as done.
int run_extract(const ExtractArguments& a) {
  print_notes(vorn2::studio::extract_game(a.game, a.sources));
  return 0;
}

// `frame` points to the parsed option itself, because the frame number alone cannot tell whether
// --frame was given.
struct PreviewArguments {
  std::string game;
  std::string letter;
  std::string picture;
  vorn2::studio::PreviewRequest request;
  CLI::Option* frame = nullptr;
  bool scene = false;
  bool title = false;
};

CLI::App* add_preview(CLI::App& app, PreviewArguments& a) {
  CLI::App* command = app.add_subcommand("preview", "draw a picture of a game folder as an adapter shows it");
  command->add_option("GAME", a.game, "the game folder")->required()->check(CLI::ExistingDirectory);
  command->add_option("--display", a.letter, "the display adapter: E, C, A, T or H, in either case")
      ->type_name("LETTER")
      ->required()
      ->transform(vorn2::display_letter());
  command->add_option("--chapter", a.request.chapter, "the chapter, 0 to 6 (0 when not given)")
      ->type_name("N")
      ->transform(vorn2::whole_number(0, 6));
  a.frame = command->add_option("--frame", a.request.frame, "frame N of the chapter's pictures")->type_name("N");
  CLI::Option* scene = command->add_flag("--scene", a.scene, "the chapter's presentation (when nothing else is asked)");
  CLI::Option* title = command->add_flag("--title", a.title, "the title page");
  // These two lines cover all three pairs of --frame, --scene and --title, so at most one of them
  // can be given.
  a.frame->excludes(scene)->excludes(title);
  scene->excludes(title);
  command->add_option("OUT", a.picture, "the PNG file to write")->required();
  return command;
}

// Takes a copy because it completes the request from the parsed words. The copied `frame` pointer
// still refers to the option in main's app, which must be alive here.
int run_preview(PreviewArguments a) {
  a.request.letter = a.letter[0];
  // Scene is what remains when neither a frame nor the title is asked for, so --scene itself needs
  // no test.
  a.request.kind = a.frame->count() > 0 ? vorn2::studio::PreviewKind::Frame
                   : a.title            ? vorn2::studio::PreviewKind::Title
                                        : vorn2::studio::PreviewKind::Scene;
  // The picture is drawn before write_png is entered, so a preview that throws leaves the PNG file
  // untouched.
  vorn2::write_png(a.picture, vorn2::studio::preview(a.game, a.request));
  return 0;
}

// The two paths stay here, for run_check to write to; `options` only tells the checker whether a
// walkthrough or a map is wanted.
struct CheckArguments {
  std::string checked;
  std::string walkthrough;
  std::string map;
  vorn2::studio::CheckOptions options;
};

CLI::App* add_check(CLI::App& app, CheckArguments& a) {
  CLI::App* command =
      app.add_subcommand("check", "look for what would spoil a story, in its sources or its game folder");
  command->add_option("SRC|GAME", a.checked, "a source folder (with game.toml) or a game folder")
      ->required()
      ->check(CLI::ExistingDirectory);
  // The upper bound still fits a 32-bit int.
  command->add_option("--states", a.options.states, "the most states the search of each chapter visits")
      ->type_name("N")
      ->transform(vorn2::whole_number(1, 1000000000));
  command
      ->add_option("--walkthrough", a.walkthrough,
                   "write a headless script that plays the game through every chapter, when it checks clean "
                   "(and FILE-road2 ... for the other ways the chapters can end)")
      ->type_name("FILE");
  command
      ->add_option("--map", a.map, "draw the story map into FILE.svg (with Graphviz's dot), or its graph into FILE.dot")
      ->type_name("FILE");
  command->add_flag("--typography", a.options.typography,
                    "build sources with the font's stand-ins for typographic characters, as build --typography");
  return command;
}

int run_check(CheckArguments a) {
  // An empty path means that the option was not given.
  a.options.walkthrough = !a.walkthrough.empty();
  a.options.map = !a.map.empty();
  const vorn2::studio::CheckResult result = vorn2::studio::check(a.checked, a.options);
  for (const std::string& line : result.findings) std::printf("%s\n", line.c_str());
  for (const std::string& line : result.warnings) std::printf("%s\n", line.c_str());
  print_notes(result.notes);
  // The map is written before the findings are looked at, so a game with findings still gets its
  // map as long as it builds. A map that cannot be drawn for want of a build does not itself
  // change the exit status.
  if (a.options.map) {
    if (result.map.empty()) {
      std::fputs("vorn2-studio: no story map: the sources do not build\n", stderr);
    } else {
      vorn2::studio::write_story_map(result.map, a.map);
    }
  }
  // Only findings make the status 1; warnings and notes leave it at 0. With findings no
  // walkthrough is written, and stderr says so when one was asked for.
  if (!result.findings.empty()) {
    if (a.options.walkthrough) std::fputs("vorn2-studio: no walkthrough: the game does not check clean\n", stderr);
    return 1;
  }
  if (a.options.walkthrough) {
    // FILE, then FILE's name with "-road2", "-road3" ... for the other roads.
    const std::filesystem::path first(a.walkthrough);
    // The main walkthrough has index 0 and takes FILE's own name, so the branches start at index 1
    // and are numbered from 2. With FILE "play.txt" and two branches the files are play.txt,
    // play-road2.txt and play-road3.txt.
    std::vector<std::string> scripts{result.walkthrough};
    scripts.insert(scripts.end(), result.branch_walkthroughs.begin(), result.branch_walkthroughs.end());
    for (std::size_t n = 0; n < scripts.size(); ++n) {
      // Each name is made afresh from FILE, so the suffixes do not pile up; replace_filename keeps
      // the folder.
      std::filesystem::path file = first;
      if (n > 0)
        file.replace_filename(first.stem().string() + "-road" + std::to_string(n + 1) + first.extension().string());
      std::string error;
      // The first script that cannot be written ends the loop through main's handler. Nothing here
      // removes the scripts written before it.
      if (!vorn2::write_file_safely(file, scripts[n], &error)) {
        throw std::runtime_error("cannot write " + file.string() + ": " + error);
      }
      // Only the other roads are announced, since the user did not give their names.
      if (n > 0) std::printf("%s: another road\n", file.string().c_str());
    }
  }
  return 0;
}

// The letter has a default here, unlike in preview, where --display is required.
// capture_default_str puts the value it finds at that moment into the help text.
struct WatchArguments {
  std::string source;
  std::string letter = "E";
};

CLI::App* add_watch(CLI::App& app, WatchArguments& a) {
  CLI::App* command = app.add_subcommand(
      "watch",
      "build the sources and play them in a window; after each change build again and go on at the chapter played");
  command->add_option("SRC", a.source, "the game's source folder")->required()->check(CLI::ExistingDirectory);
  command->add_option("--display", a.letter, "the display adapter: E, C, A, T or H, in either case")
      ->type_name("LETTER")
      ->transform(vorn2::display_letter())
      ->capture_default_str();
  return command;
}

// The status that watch returns becomes the program's own.
int run_watch(const WatchArguments& a) { return vorn2::studio::watch(a.source, a.letter[0]); }

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Make game folders for the vorn2 engine from sources, and take them apart.", "vorn2-studio"};
  vorn2::set_usage(app, "vorn2-studio COMMAND [OPTION]... ARGUMENT...");
  // Exactly one subcommand must be given, so just one of the parsed() tests below holds.
  app.require_subcommand(1);
  // The arguments of every command live here because the parser writes into them and the run
  // functions read them afterwards.
  NewArguments new_game;
  BuildArguments build;
  ExtractArguments extract;
  PreviewArguments preview;
  CheckArguments check;
  WatchArguments watch;
  const CLI::App* new_command = add_new(app, new_game);
  const CLI::App* build_command = add_build(app, build);
  const CLI::App* extract_command = add_extract(app, extract);
  const CLI::App* preview_command = add_preview(app, preview);
  const CLI::App* check_command = add_check(app, check);
  const CLI::App* watch_command = add_watch(app, watch);
  // A value here means that the command line has settled the outcome, and main returns it without
  // running a command.
  if (auto done = vorn2::parse_command_line(app, argc, argv)) return *done;
  try {
    if (new_command->parsed()) return run_new(new_game);
    if (build_command->parsed()) return run_build(build);
    if (extract_command->parsed()) return run_extract(extract);
    if (preview_command->parsed()) return run_preview(preview);
    if (check_command->parsed()) return run_check(check);
    if (watch_command->parsed()) return run_watch(watch);
  } catch (const vorn2::authoring::AuthorErrors& e) {
    // One exception can carry several errors; each gets its own line with the program's name in
    // front.
    for (const std::string& line : e.lines) std::fprintf(stderr, "vorn2-studio: %s\n", line.c_str());
  } catch (const vorn2::authoring::AuthorError& e) {
    std::fprintf(stderr, "vorn2-studio: %s\n", e.what());
  } catch (const std::filesystem::filesystem_error& e) {
    // filesystem_error is itself a runtime_error, so this handler has to stand before the one for
    // runtime_error to be reached.
    std::fprintf(stderr, "vorn2-studio: %s\n", e.what());
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "vorn2-studio: %s\n", e.what());  // a PNG that cannot be written
  } catch (const std::bad_alloc&) {
    // The message is a fixed string, so reporting the lack of memory builds no further string.
    std::fprintf(stderr, "vorn2-studio: out of memory\n");
  }
  // Reached after a handler has printed its message: a command that runs to its end returns from
  // within the try block.
  return 1;
}
