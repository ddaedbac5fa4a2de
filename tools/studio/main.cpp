// vorn2-studio: the authoring tools. "build SRC OUT" compiles a game's sources
// into the folder of data files that the engine reads.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "authoring/author_error.h"
#include "authoring/game_builder.h"

int main(int argc, char** argv) {
  CLI::App app{"The vorn2 authoring tools", "vorn2-studio"};
  app.require_subcommand(1);
  CLI::App* build = app.add_subcommand("build", "Build a game folder from its sources");
  std::string source;
  std::string out;
  vorn2::authoring::BuildOptions options;
  build->add_option("SRC", source, "the game's source folder")->required()->check(CLI::ExistingDirectory);
  build->add_option("OUT", out, "the game folder to write")->required();
  build->add_flag("--fit", options.fit, "fit 8 x 1 cells of more than two colours to their two commonest");
  CLI11_PARSE(app, argc, argv);
  try {
    const vorn2::authoring::BuiltGame game = vorn2::authoring::build_game(source, options);
    vorn2::authoring::write_game(game, out);
    for (const std::string& line : game.report) std::printf("%s\n", line.c_str());
  } catch (const vorn2::authoring::AuthorError& e) {
    std::fprintf(stderr, "vorn2-studio: %s\n", e.what());
    return 1;
  } catch (const std::filesystem::filesystem_error& e) {
    std::fprintf(stderr, "vorn2-studio: %s\n", e.what());
    return 1;
  }
  return 0;
}
