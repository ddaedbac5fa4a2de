#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vorn2::authoring {

struct BuildOptions {
  // Fit every 8 x 1 cell with more than two colours to its two commonest
  // instead of failing.
  bool fit = false;
  // Write the typographic characters the font lacks as it can (’ as ', the
  // no-break space as a space, œ as oe...) instead of failing.
  bool typography = false;
};

// A built game: each data file by name, and one line for each file telling
// the room it takes against the engine's limit.
struct BuiltGame {
  std::map<std::string, std::vector<std::uint8_t>> files;
  std::vector<std::string> report;
};

// The names of the common texts, by their message numbers 1-11.
extern const std::vector<std::string> COMMON_TEXT_NAMES;

// Compiles the sources of a game (game.toml, common.txt, title.png,
// colours.toml and the chapter folders (source_chapters) with story.toml,
// texts.txt, scene.png, panel.png and tune.txt) into its data files. Throws
// AuthorError naming the file and place of the mistake, or AuthorErrors with
// every mistake of the parts that build apart (each text, each picture, each
// etat and zone of a story, each tune...), up to MistakeList::LIMIT.
BuiltGame build_game(const std::filesystem::path& source, const BuildOptions& options);

// The chapters of the sources in `source`: chapter0 and those of the folders
// chapter1 to chapter6 that are there. A chapter left out is one the game
// reaches only by restoring a saved game. Throws AuthorError without chapter0
// or with a folder chapter7.
std::vector<int> source_chapters(const std::filesystem::path& source);

// Writes every file of `game` into `folder`, creating it.
void write_game(const BuiltGame& game, const std::filesystem::path& folder);

}  // namespace vorn2::authoring
