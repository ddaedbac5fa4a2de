#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "core/game_state.h"
#include "core/story_tables.h"

namespace vorn2::authoring {

// The story's own flags run from the first after the turn flags to the last
// flag that story data can set (LAST_SETTABLE_FLAG).
inline constexpr int FIRST_STORY_FLAG = TURN_FLAG_COUNT;

// The engine's names of flags 0-19: "meet_used" (zone 7 has been used),
// "turn_1" to "turn_9", "picture_1_open" to "picture_5_open" (zones 8-12 are
// live) and "picture_1_chosen" to "picture_5_chosen" (zone 8-12 was chosen).
std::map<std::string, int> engine_flag_names();

// Every flag name of a game: the engine's and those of "flags" in the game's
// file (game.toml), numbered from 20 in their order. Throws AuthorError naming
// the file and line for a bad or repeated name and for more flags than fit.
std::map<std::string, int> game_flag_names(const std::filesystem::path& game_file);

// The game's name for players, "title" in the game's file, if it has one.
std::optional<std::string> game_title(const std::filesystem::path& game_file);

}  // namespace vorn2::authoring
