#pragma once
#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/common/language.h"
#include "frontend/common/layout.h"
#include "platform/machine.h"
#include "platform/video_card.h"

namespace vorn2 {

// The options of the host, given after the program's own two arguments.
struct HostOptions {
  MachineConfig machine;
  std::optional<std::filesystem::path> headless_script;
  // The --data options after the first, which is the game folder: further
  // sources, looked in in order.
  std::vector<std::filesystem::path> more_sources;
  int scale = 0;  // 0: fit the screen
  bool fullscreen = false;
  bool mute = false;
  int volume = 100;  // percent
  bool pause_when_minimised = true;
  std::optional<Language> language;  // nothing: as the locale says
  PictureFit picture = PictureFit::Sharp;
  std::string title = "vorn2";
  // Write the window's session as a headless script into this file.
  std::optional<std::filesystem::path> record;
  // For authors: start at this chapter, past the title page, and keep the
  // number of the chapter being played in `chapter_file`.
  std::optional<int> start_chapter;
  std::optional<std::filesystem::path> chapter_file;
  // For authors: the key presses of this headless script are played first,
  // as fast as the program takes them, and the lines of `notice` are shown
  // over the picture while it has any (vorn2-studio watch).
  std::optional<std::filesystem::path> replay;
  std::optional<std::filesystem::path> notice;
  // What the player changes in the window is remembered in this file.
  std::optional<std::filesystem::path> state_file;
  // The game's first start: the window says which key opens help.
  bool first_start = false;
  // Instead of a game: the chooser of the games in `state_file` and the demo
  // (the game folder); the game chosen becomes the state's last game.
  bool choose_game = false;
};

// The language of the player: the option, else the locale's (LC_ALL,
// LC_MESSAGES, LANG).
Language player_language(const HostOptions& options);

// The options that choose how the game is shown and heard and what the PC
// has, each with its value's name and default, shared by vorn2 and the
// launcher that passes them on.
void add_play_options(CLI::App& app, HostOptions& options);

// The play options as arguments that add_play_options reads back: those
// that differ from the defaults.
std::vector<std::string> play_arguments(const HostOptions& options);

// Reads the host options of vorn2 (the play options and --data, --saves,
// --headless). Returns the exit status when the program is done (after --help,
// --version or a usage error, with its message printed); nothing otherwise.
std::optional<int> read_host_options(const std::vector<std::string>& args, HostOptions& options);

}  // namespace vorn2
