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
#include "extract_game.h"

namespace {

int build(const std::string& source, const std::string& out, const vorn2::authoring::BuildOptions& options) {
  const vorn2::authoring::BuiltGame game = vorn2::authoring::build_game(source, options);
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

  CLI11_PARSE(app, argc, argv);
  try {
    if (build_command->parsed()) return build(source, out, options);
    vorn2::studio::extract_game(game, sources);
    return 0;
  } catch (const vorn2::authoring::AuthorError& e) {
    std::fprintf(stderr, "vorn2-studio: %s\n", e.what());
  } catch (const std::filesystem::filesystem_error& e) {
    std::fprintf(stderr, "vorn2-studio: %s\n", e.what());
  }
  return 1;
}
