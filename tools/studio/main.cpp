// vorn2-studio: the authoring tools. "build SRC OUT" compiles a game's sources
// into the folder of data files that the engine reads; "extract GAME OUT"
// turns a game folder back into sources; "preview" draws a picture through
// the real display driver; "check" looks for what would spoil a story.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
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
#include "preview.h"
#include "watch.h"

namespace {

void print_notes(const std::vector<std::string>& notes) {
  for (const std::string& line : notes) std::fprintf(stderr, "vorn2-studio: note: %s\n", line.c_str());
}

// Each command: its arguments, the subcommand that reads them, and the run
// that returns the exit status.

struct BuildArguments {
  std::string source;
  std::string out;
  vorn2::authoring::BuildOptions options;
};

CLI::App* add_build(CLI::App& app, BuildArguments& a) {
  CLI::App* command = app.add_subcommand("build", "Build a game folder from its sources");
  command->add_option("SRC", a.source, "the game's source folder")->required()->check(CLI::ExistingDirectory);
  command->add_option("OUT", a.out, "the game folder to write")->required();
  command->add_flag("--fit", a.options.fit, "fit 8 x 1 cells of more than two colours to their two commonest");
  return command;
}

int run_build(const BuildArguments& a) {
  vorn2::authoring::BuiltGame game = vorn2::authoring::build_game(a.source, a.options);
  // The name the launcher shows in the window's title.
  if (const auto title = vorn2::authoring::game_title(std::filesystem::path(a.source) / "game.toml")) {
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
  CLI::App* command = app.add_subcommand("extract", "Turn a game folder into sources that build gives back");
  command->add_option("GAME", a.game, "the game folder")->required()->check(CLI::ExistingDirectory);
  command->add_option("OUT", a.sources, "the source folder to write")->required();
  return command;
}

int run_extract(const ExtractArguments& a) {
  print_notes(vorn2::studio::extract_game(a.game, a.sources));
  return 0;
}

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
  CLI::App* command = app.add_subcommand("preview", "Draw a picture of a game folder as an adapter shows it");
  command->add_option("GAME", a.game, "the game folder")->required()->check(CLI::ExistingDirectory);
  command->add_option("--display", a.letter, "the display adapter: E, C, A, T or H")
      ->required()
      ->check(vorn2::one_of({"E", "C", "A", "T", "H"}));
  command->add_option("--chapter", a.request.chapter, "the chapter (0 when not given)")
      ->transform(vorn2::whole_number(0, 6));
  a.frame = command->add_option("--frame", a.request.frame, "frame N of the chapter's pictures");
  CLI::Option* scene = command->add_flag("--scene", a.scene, "the chapter's presentation (when nothing else is asked)");
  CLI::Option* title = command->add_flag("--title", a.title, "the title page");
  a.frame->excludes(scene)->excludes(title);
  scene->excludes(title);
  command->add_option("OUT", a.picture, "the PNG file to write")->required();
  return command;
}

int run_preview(PreviewArguments a) {
  a.request.letter = a.letter[0];
  a.request.kind = a.frame->count() > 0 ? vorn2::studio::PreviewKind::Frame
                   : a.title            ? vorn2::studio::PreviewKind::Title
                                        : vorn2::studio::PreviewKind::Scene;
  vorn2::write_png(a.picture, vorn2::studio::preview(a.game, a.request));
  return 0;
}

struct CheckArguments {
  std::string checked;
  std::string walkthrough;
  vorn2::studio::CheckOptions options;
};

CLI::App* add_check(CLI::App& app, CheckArguments& a) {
  CLI::App* command =
      app.add_subcommand("check", "Look for what would spoil a story, in its sources or its game folder");
  command->add_option("SRC|GAME", a.checked, "a source folder (with game.toml) or a game folder")
      ->required()
      ->check(CLI::ExistingDirectory);
  command->add_option("--states", a.options.states, "the most states the search of each chapter visits")
      ->transform(vorn2::whole_number(1, 1000000000));
  command->add_option("--walkthrough", a.walkthrough,
                      "write a headless script that plays the game through every chapter, when it checks clean");
  return command;
}

int run_check(CheckArguments a) {
  a.options.walkthrough = !a.walkthrough.empty();
  const vorn2::studio::CheckResult result = vorn2::studio::check(a.checked, a.options);
  for (const std::string& line : result.findings) std::printf("%s\n", line.c_str());
  print_notes(result.notes);
  if (!result.findings.empty()) {
    if (a.options.walkthrough) std::fputs("vorn2-studio: no walkthrough: the game does not check clean\n", stderr);
    return 1;
  }
  if (a.options.walkthrough) {
    std::ofstream out(a.walkthrough, std::ios::binary | std::ios::trunc);
    out << result.walkthrough;
    if (!out.flush()) throw std::runtime_error("cannot write " + a.walkthrough);
  }
  return 0;
}

struct WatchArguments {
  std::string source;
  std::string letter = "E";
};

CLI::App* add_watch(CLI::App& app, WatchArguments& a) {
  CLI::App* command = app.add_subcommand(
      "watch",
      "Build the sources and play them in a window; after each change build again and go on at the chapter played");
  command->add_option("SRC", a.source, "the game's source folder")->required()->check(CLI::ExistingDirectory);
  command->add_option("--display", a.letter, "the display adapter: E, C, A, T or H")
      ->check(vorn2::one_of({"E", "C", "A", "T", "H"}))
      ->capture_default_str();
  return command;
}

int run_watch(const WatchArguments& a) { return vorn2::studio::watch(a.source, a.letter[0]); }

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"The vorn2 authoring tools", "vorn2-studio"};
  app.require_subcommand(1);
  BuildArguments build;
  ExtractArguments extract;
  PreviewArguments preview;
  CheckArguments check;
  WatchArguments watch;
  const CLI::App* build_command = add_build(app, build);
  const CLI::App* extract_command = add_extract(app, extract);
  const CLI::App* preview_command = add_preview(app, preview);
  const CLI::App* check_command = add_check(app, check);
  const CLI::App* watch_command = add_watch(app, watch);
  if (auto done = vorn2::parse_command_line(app, argc, argv)) return *done;
  try {
    if (build_command->parsed()) return run_build(build);
    if (extract_command->parsed()) return run_extract(extract);
    if (preview_command->parsed()) return run_preview(preview);
    if (check_command->parsed()) return run_check(check);
    if (watch_command->parsed()) return run_watch(watch);
  } catch (const vorn2::authoring::AuthorError& e) {
    std::fprintf(stderr, "vorn2-studio: %s\n", e.what());
  } catch (const std::filesystem::filesystem_error& e) {
    std::fprintf(stderr, "vorn2-studio: %s\n", e.what());
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "vorn2-studio: %s\n", e.what());  // a PNG that cannot be written
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "vorn2-studio: out of memory\n");
  }
  return 1;
}
