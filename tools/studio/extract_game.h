#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace vorn2::studio {

// Writes the sources of the game folder `game` into `out`: game.toml,
// common.txt, title.png, colours.toml and a folder for each chapter, in the
// format that `vorn2-studio build` reads, with a verbatim.toml beside them
// for what the files hold that the sources cannot say. Every file is read and
// decoded through the engine's own loaders and decoders. The sources are
// then built again and must give back exactly the game's files. Throws
// AuthorError naming the file of a missing or unreadable file, of one that
// holds more than the engine reads, of a chapter's file that the sources
// cannot hold (chapters 7-9, a chapter without story data) and of any
// difference. Returns a note for each file of the folder that is no game
// data and so is left out.
std::vector<std::string> extract_game(const std::filesystem::path& game, const std::filesystem::path& out);

}  // namespace vorn2::studio
