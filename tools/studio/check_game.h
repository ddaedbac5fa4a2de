#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace vorn2::studio {

struct CheckOptions {
  // The most states the search of each chapter visits.
  std::size_t states = 200000;
  // Write a walkthrough of a game that checks clean (CheckResult::walkthrough).
  bool walkthrough = false;
  // Build sources with the font's stand-ins for typographic characters.
  bool typography = false;
  // Draw the story map (CheckResult::map).
  bool map = false;
};

struct CheckResult {
  std::vector<std::string> findings;  // one line each, naming file and place
  std::vector<std::string> warnings;  // what plays but is likely a slip, one line each
  std::vector<std::string> notes;     // what the check could not look at, and why
  // When asked for and nothing was found: a headless script that plays the
  // game from the title page through every chapter along the roads the
  // search found (see walkthrough_script).
  std::string walkthrough;
  // Further walkthroughs, each through a way a chapter can end (for the
  // flags and persons the chapters after it find) that none before took.
  std::vector<std::string> branch_walkthroughs;
  // When asked for: the story map in Graphviz's language (story_map_dot).
  std::string map;
};

// Checks a game: a source folder (one holding game.toml), which is built
// first, or a game folder. The findings: a chapter that cannot end, a game
// that cannot reach its last picture (chapter 6 drawing frame 13 at (0, 0)),
// a reference the engine cannot follow, a data file that breaks a limit the
// engine relies on, a colour byte 7Fh that ends a text in the message index,
// and a pixel stream that ends in an empty literal.
CheckResult check(const std::filesystem::path& folder, const CheckOptions& options);

}  // namespace vorn2::studio
