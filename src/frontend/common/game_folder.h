#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace vorn2 {

// The file in a game folder that holds the game's name, one line of UTF-8,
// written by vorn2-studio from the title of its sources.
inline constexpr const char* GAME_TITLE_FILE = "title.txt";

// The game's name: its title file's line, else the folder's own name.
std::string game_name(const std::filesystem::path& folder);

// The files the game needs to start with display `letter` that the folder
// lacks (names matched without regard to case, as the engine does).
std::vector<std::string> missing_game_files(const std::filesystem::path& folder, char letter);

// A name for the game's save folder that no other game folder shares: the
// folder's name and a digest of where it is.
std::string save_folder_name(const std::filesystem::path& folder);

}  // namespace vorn2
