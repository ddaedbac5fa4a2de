#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_source.h"

namespace vorn2 {

// The files the game needs to start with display `letter` that none of its
// sources holds (names matched without regard to case, as DOS does).
std::vector<std::string> missing_game_files(const std::vector<std::shared_ptr<const GameSource>>& sources, char letter);

// A name for the game's save folder that no other game folder shares: the
// folder's name and a digest of where it is.
std::string save_folder_name(const std::filesystem::path& folder);

}  // namespace vorn2
