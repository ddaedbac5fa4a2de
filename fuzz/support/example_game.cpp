/*
 * Builds the example game on first use and hands out its files, whole into a folder or one at a
 * time.
 */
#include "support/example_game.h"

#include <string>

namespace vorn2::fuzz {

std::filesystem::path example_sources() { return std::filesystem::path(VORN2_SOURCE_DIR) / "docs" / "example"; }

const authoring::BuiltGame& example_game() {
  static const authoring::BuiltGame game = authoring::build_game(example_sources(), {});
  return game;
}

void write_example_game(const ProcessFolder& folder) {
  for (const auto& [name, bytes] : example_game().files) folder.write(name, bytes);
}

// The span points into the static game, so it stays valid; a letter without a file makes at()
// throw.
std::span<const std::uint8_t> example_colours(char letter) { return example_game().files.at(std::string(1, letter)); }

}  // namespace vorn2::fuzz

namespace vorn2::fuzz {

void link_later_chapters(const ProcessFolder& folder) {
  for (int n = 2; n <= 6; ++n) {
    const std::string from = std::to_string(n);
    // Chapters 2, 4 and 6 link to chapter 0, and 3 and 5 to chapter 1.
    const std::string to = std::to_string(n % 2);
    for (const std::string stem : {"texte", "image", "prese", "music"})
      folder.link(stem + from + ".bin", stem + to + ".bin");
  }
}

}  // namespace vorn2::fuzz
