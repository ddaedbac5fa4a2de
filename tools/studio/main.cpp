// vorn2-studio: the authoring tools. "build SRC OUT" compiles a game's sources
// into the folder of data files that the engine reads; "extract GAME OUT"
// turns a game folder back into sources; "preview" draws a picture through
// the real display driver; "check" looks for what would spoil a story.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "authoring/author_error.h"
#include "authoring/game_builder.h"
#include "check_game.h"
#include "extract_game.h"
#include "authoring/flag_names.h"
#include "frontend/common/command_line.h"
#include "frontend/common/game_folder.h"
#include "frontend/common/png_writer.h"
#include "preview.h"

namespace {

int build(const std::string& source, const std::string& out, const vorn2::authoring::BuildOptions& options) {
  vorn2::authoring::BuiltGame game = vorn2::authoring::build_game(source, options);
  // The name the launcher shows in the window's title.
  if (const auto title = vorn2::authoring::game_title(std::filesystem::path(source) / "game.toml")) {
    game.files[vorn2::GAME_TITLE_FILE] = std::vector<std::uint8_t>(title->begin(), title->end());
    game.files[vorn2::GAME_TITLE_FILE].push_back('\n');
  }
  vorn2::authoring::write_game(game, out);
  for (const std::string& line : game.report) std::printf("%s\n", line.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"The vorn2 authoring tools", "vorn2-studio"};
  app.require_subcommand(1);

  CLI::App* build_command = app.add_subcommand("build", "Build a game folder from its sources");
  std::string source;
  std::string out;
  vorn2::authoring::BuildOptions options;
  build_command->add_option("SRC", source, "the game's source folder")->required()->check(CLI::ExistingDirectory);
  build_command->add_option("OUT", out, "the game folder to write")->required();
  build_command->add_flag("--fit", options.fit, "fit 8 x 1 cells of more than two colours to their two commonest");

  CLI::App* extract_command = app.add_subcommand("extract", "Turn a game folder into sources that build gives back");
  std::string game;
  std::string sources;
  extract_command->add_option("GAME", game, "the game folder")->required()->check(CLI::ExistingDirectory);
  extract_command->add_option("OUT", sources, "the source folder to write")->required();

  CLI::App* preview_command = app.add_subcommand("preview", "Draw a picture of a game folder as an adapter shows it");
  std::string preview_game;
  std::string letter;
  std::string picture;
  vorn2::studio::PreviewRequest request;
  preview_command->add_option("GAME", preview_game, "the game folder")->required()->check(CLI::ExistingDirectory);
  preview_command->add_option("--display", letter, "the display adapter: E, C, A, T or H")
      ->required()
      ->check(vorn2::one_of({"E", "C", "A", "T", "H"}));
  preview_command->add_option("--chapter", request.chapter, "the chapter (0 when not given)")->check(vorn2::whole_number(0, 6));
  CLI::Option* frame = preview_command->add_option("--frame", request.frame, "frame N of the chapter's pictures")
                           ->check(vorn2::whole_number(1, 128));
  bool want_scene = false;
  bool want_title = false;
  CLI::Option* scene =
      preview_command->add_flag("--scene", want_scene, "the chapter's presentation (when nothing else is asked)");
  CLI::Option* title = preview_command->add_flag("--title", want_title, "the title page");
  frame->excludes(scene)->excludes(title);
  scene->excludes(title);
  preview_command->add_option("OUT", picture, "the PNG file to write")->required();

  CLI::App* check_command =
      app.add_subcommand("check", "Look for what would spoil a story, in its sources or its game folder");
  std::string checked;
  vorn2::studio::CheckOptions check_options;
  check_command->add_option("SRC|GAME", checked, "a source folder (with game.toml) or a game folder")
      ->required()
      ->check(CLI::ExistingDirectory);
  check_command->add_option("--states", check_options.states, "the most states the search of each chapter visits")
      ->check(vorn2::whole_number(1, 1000000000));

  if (auto done = vorn2::parse_command_line(app, argc, argv)) return *done;
  try {
    if (build_command->parsed()) return build(source, out, options);
    if (preview_command->parsed()) {
      request.letter = letter[0];
      request.kind = frame->count() > 0 ? vorn2::studio::PreviewKind::Frame
                     : want_title       ? vorn2::studio::PreviewKind::Title
                                        : vorn2::studio::PreviewKind::Scene;
      vorn2::write_png(picture, vorn2::studio::preview(preview_game, request));
      return 0;
    }
    if (check_command->parsed()) {
      const vorn2::studio::CheckResult result = vorn2::studio::check(checked, check_options);
      for (const std::string& line : result.findings) std::printf("%s\n", line.c_str());
      for (const std::string& line : result.notes) std::fprintf(stderr, "vorn2-studio: note: %s\n", line.c_str());
      return result.findings.empty() ? 0 : 1;
    }
    vorn2::studio::extract_game(game, sources);
    return 0;
  } catch (const vorn2::authoring::AuthorError& e) {
    std::fprintf(stderr, "vorn2-studio: %s\n", e.what());
  } catch (const std::filesystem::filesystem_error& e) {
    std::fprintf(stderr, "vorn2-studio: %s\n", e.what());
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "vorn2-studio: %s\n", e.what());  // a PNG that cannot be written
  }
  return 1;
}
