#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "authoring/verbatim.h"
#include "core/story_tables.h"

namespace vorn2::studio {

// The file of a game folder whose name matches `name` ignoring case, as DOS
// finds it, or nothing when there is none.
std::optional<std::filesystem::path> game_file_path(const std::filesystem::path& folder, const std::string& name);

// The whole file `name` of the game folder; throws AuthorError when it is missing.
authoring::Bytes read_game_file(const std::filesystem::path& folder, const std::string& name);

// How many chapters the folder holds: chapters 0, 1, ... up to 6 while their
// story data ("str0.dat" ...) is there.
int game_chapters(const std::filesystem::path& folder);

// A chapter's data file: `name` with the chapter's digit in place of its "0".
std::string chapter_file(const std::string& name, int chapter);

}  // namespace vorn2::studio
