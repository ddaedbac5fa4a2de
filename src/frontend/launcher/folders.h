#pragma once
#include <filesystem>
#include <optional>

namespace vorn2 {

// The folder of the running program.
std::filesystem::path own_folder();

// The demo game that comes with the programs, found from their folder: in
// ../share/games/vorn2/demo when installed, ../games/demo in a build.
std::optional<std::filesystem::path> bundled_game();

// The engine, vorn2: beside the running program in a build and beside the
// launcher when installed, in ../games from vorn2-studio's folder.
std::filesystem::path engine_program();

// $XDG_DATA_HOME/vorn2/, with ~/.local/share when that is unset or not an
// absolute path (the base-directory rules ignore a relative one).
std::filesystem::path user_data_folder();

// The user's save folder of a game: user_data_folder()/NAME-KEY, unique to
// the game folder. A folder made by earlier versions under the bare game
// folder's name has its files copied in when the new one is first made, so
// the saves made so far are still found.
std::filesystem::path default_save_folder(const std::filesystem::path& game);

}  // namespace vorn2
