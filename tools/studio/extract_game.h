#pragma once
#include <filesystem>

namespace vorn2::studio {

// Writes the sources of the game folder `game` into `out`: game.toml,
// common.txt, title.png, colours.toml and a folder for each chapter, in the
// format that `vorn2-studio build` reads, with a verbatim.toml beside them
// for what the files hold that the sources cannot say. Every file is read and
// decoded through the engine's own loaders and decoders. The sources are
// then built again and must give back exactly the game's files. Throws
// AuthorError naming the file of a missing or unreadable file and of any
// difference.
void extract_game(const std::filesystem::path& game, const std::filesystem::path& out);

}  // namespace vorn2::studio
