#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "authoring/verbatim.h"
#include "core/story_tables.h"

namespace vorn2::studio {

// The most bytes the engine reads of data file `name`: the 5-byte header of a
// ".bin" file and the most its loader asks for after it.
std::size_t engine_read_limit(const std::string& name);

// The bytes of a data file that the engine reads, and the size of the whole file.
struct GameFile {
  authoring::Bytes bytes;
  std::uintmax_t size = 0;
  bool oversized() const { return size > bytes.size(); }
};

// Data file `name` of the game folder, read no further than the engine
// reads it; throws AuthorError when it is missing or cannot be read.
GameFile read_game_file(const std::filesystem::path& folder, const std::string& name);

// "N bytes; the engine reads only the first L": what an oversized file is.
std::string oversized_file(const GameFile& file);

// The chapters 0 to 6 whose story data ("str0.dat" ...) the folder holds.
std::vector<int> game_chapters(const std::filesystem::path& folder);

// The chapter (0-9) of a chapter's data file named `name` in any case
// ("texte3.bin", "STR3.DAT", ...), or nothing for any other name.
std::optional<int> data_file_chapter(const std::string& name);

// Whether `name`, in any case, is one of the game's own data files: the
// common texts, the title page and the colour tables.
bool game_data_file(const std::string& name);

// `name` in lower case, as names compare on the game's disk.
std::string lower_case(std::string name);

}  // namespace vorn2::studio
