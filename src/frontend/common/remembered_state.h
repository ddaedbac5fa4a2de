#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/common/language.h"
#include "frontend/common/layout.h"
#include "platform/machine.h"

namespace vorn2 {

// A game of the library: what the chooser and --list-games show.
struct KnownGame {
  std::string title;
  // Where the game is: its folder; a game of several disks or archives has
  // one path for each.
  std::vector<std::filesystem::path> sources;
  std::int64_t last_played = 0;  // seconds since 1970; 0: never
  std::optional<char> display;   // the display letter last chosen for it
};

// What the player changed in the window or its menu, and the games played:
// what vorn2 remembers from one start to the next. Each value is there only
// once the player has changed it.
struct RememberedState {
  std::optional<int> volume;
  std::optional<bool> mute;
  std::optional<bool> fullscreen;
  std::optional<Phosphor> phosphor;
  std::optional<Language> language;
  std::optional<PictureFit> picture;
  std::optional<std::filesystem::path> last_game;
  std::vector<KnownGame> games;
};

// $XDG_STATE_HOME/vorn2/state.toml, with ~/.local/state when that is unset or
// not an absolute path.
std::filesystem::path state_file();

// The state kept in `file`; an empty state when there is none. A file that
// cannot be read as a state gives an empty state and the message why.
RememberedState read_state(const std::filesystem::path& file, std::string* problem = nullptr);

// Writes the state whole into `file` (its folder made when missing); the
// earlier file is replaced only by a complete one. Throws std::runtime_error
// naming the file when it cannot.
void write_state(const std::filesystem::path& file, const RememberedState& state);

// The game of the library whose first source is `source` (compared as
// absolute, normal paths), or nullptr.
KnownGame* known_game(RememberedState& state, const std::filesystem::path& source);

// The games of the library that the player can pick: the demo first (when
// this copy has one), then the games played, the last played first.
std::vector<KnownGame> library_games(const RememberedState& state, const std::optional<std::filesystem::path>& demo);

// `path` as the library keeps it: absolute, with no "." or "..".
std::filesystem::path library_path(const std::filesystem::path& path);

// The names of phosphors and picture fits, as the files and options write them.
std::string phosphor_name(Phosphor phosphor);
std::optional<Phosphor> phosphor_of_name(const std::string& name);
std::string picture_fit_name(PictureFit fit);
std::optional<PictureFit> picture_fit_of_name(const std::string& name);

}  // namespace vorn2
