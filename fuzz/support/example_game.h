#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

#include "authoring/game_builder.h"
#include "support/process_folder.h"

namespace vorn2::fuzz {

// The sources of the example game, docs/example in the source tree.
std::filesystem::path example_sources();
// The example game's data files, built once with the authoring tools.
const authoring::BuiltGame& example_game();
// Writes every data file of the example game into `folder`.
void write_example_game(const ProcessFolder& folder);
// The example game's colour-table file for the display letter.
std::span<const std::uint8_t> example_colours(char letter);

}  // namespace vorn2::fuzz

namespace vorn2::fuzz {

// Gives chapters 2 to 6 the data files of chapters 0 and 1 (the example game
// has two), by links, so that a story can be played in any chapter. The story
// data, the file under test of several targets, is left out.
void link_later_chapters(const ProcessFolder& folder);

}  // namespace vorn2::fuzz
