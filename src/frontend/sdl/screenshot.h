#pragma once
#include <ctime>
#include <filesystem>
#include <string>

namespace vorn2 {

// The first free name of the form vorn2-shot-NNN.png in `folder`, counting
// from 001, so that a new screenshot never replaces an earlier one.
std::filesystem::path next_screenshot_path(const std::filesystem::path& folder);

// The player's pictures folder: XDG_PICTURES_DIR of the user's
// user-dirs.dirs, else ~/Pictures; with vorn2/ under it.
std::filesystem::path pictures_folder();

// A screenshot's file in `folder`, named after the game and the local time
// ("La Lettre au Vent 2026-12-31 19-05-12.png"), with " 2", " 3"... when
// taken twice in a second. Characters a file name cannot hold become "-".
std::filesystem::path screenshot_path(const std::filesystem::path& folder, const std::string& game, std::time_t when);

// $XDG_CACHE_HOME/vorn2/, with ~/.cache when that is unset or not absolute.
std::filesystem::path cache_folder();

}  // namespace vorn2
