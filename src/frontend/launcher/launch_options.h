#pragma once
#include <CLI/CLI.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/common/host_options.h"

namespace vorn2 {

// What vorn2-play is asked to start: the display, the game and save folders,
// the headless script, and the options it passes on to vorn2.
struct LaunchOptions {
  std::string display = "E";
  // Where the game's files are (folders, zip archives, floppy images), the
  // first naming the game; empty: the bundled demo game.
  std::vector<std::string> data;
  std::string saves;  // empty: the user's save folder of the game
  std::string script;
  HostOptions host;
  // Instead of playing: list the saved games, or copy one out or in ({N, FILE}).
  bool list_saves = false;
  std::vector<std::string> export_save;
  std::vector<std::string> import_save;
  bool force = false;  // the export may replace a file that is there
  // Instead of playing: list the games of the library, or forget one.
  bool list_games = false;
  std::string forget_game;
};

// The launcher's command line, its help naming the keys and `settings_file`.
void add_launcher_options(CLI::App& app, LaunchOptions& options, const std::filesystem::path& settings_file);

}  // namespace vorn2
