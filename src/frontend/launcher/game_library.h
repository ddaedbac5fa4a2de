#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/common/remembered_state.h"

namespace vorn2 {

// The remembered state of `state_file`; one that cannot be read is said so
// and taken as empty.
RememberedState read_remembered(const std::filesystem::path& state_file);

// --list-games: a line per game, its title, a tab and its path.
int list_games(const std::filesystem::path& state_file, const std::optional<std::filesystem::path>& demo);

// --forget-game: the game at `path` leaves the library (its saves stay).
int forget_game(const std::filesystem::path& state_file, const std::filesystem::path& path);

// The game of `sources` (its folder, archive or first disk, then its further
// disks), called `title`, is played now: it joins the library or moves to its
// top with these sources, and becomes the last game. True when it is new to
// the library (its first start).
bool remember_played(const std::filesystem::path& state_file, const std::vector<std::filesystem::path>& sources,
                     const std::string& title);

}  // namespace vorn2
