/*
 * Keeps the player's changes and known games in a TOML file and builds the game list from them.
 * read_state takes what it can use and leaves the other settings unset, and write_state writes
 * only those that are set, so a default is not fixed in the file by being saved. A game is
 * recognised by the library_path of its first source, which library_games and known_game both
 * compare.
 */
#include "frontend/common/remembered_state.h"

#include <toml++/toml.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "frontend/common/user_folders.h"
#include "game/game.h"
#include "platform/file_read.h"
#include "platform/new_file.h"
#include "platform/video_card.h"

namespace vorn2 {

namespace {

// The state is a few lines a game; a file far larger is no state of ours.
constexpr std::size_t STATE_FILE_LIMIT = 1 << 20;

std::optional<char> display_letter(const toml::node_view<const toml::node>& value) {
  const std::optional<std::string> text = value.value<std::string>();
  // Accepts exactly one character from DISPLAY_LETTERS; anything else counts as no letter, so the
  // game has no display of its own.
  if (!text || text->size() != 1 || DISPLAY_LETTERS.find((*text)[0]) == std::string_view::npos) return std::nullopt;
  return (*text)[0];
}

KnownGame read_game(const toml::table& entry) {
  KnownGame game;
  game.title = entry["title"].value_or(std::string());
  if (const toml::array* paths = entry["paths"].as_array()) {
    for (const toml::node& path : *paths) {
      // An entry of the array that is not a string is skipped, and the other paths are still
      // taken.
      if (const auto text = path.value<std::string>()) game.sources.emplace_back(*text);
    }
  }
  game.last_played = entry["last_played"].value_or(std::int64_t{0});
  game.display = display_letter(entry["display"]);
  return game;
}

}  // namespace

std::filesystem::path state_file() {
  // Without a user folder the state goes under the current directory.
  return user_folder("XDG_STATE_HOME", ".local/state").value_or(".") / "vorn2" / "state.toml";
}

std::string phosphor_name(Phosphor p) {
  switch (p) {
    case Phosphor::Green: return "green";
    case Phosphor::White: return "white";
    // These names are what the file holds and phosphor_of_name reads back through this function,
    // so renaming one makes older files lose that setting.
    default: return "amber";
  }
}

std::optional<Phosphor> phosphor_of_name(const std::string& name) {
  for (const Phosphor p : {Phosphor::Amber, Phosphor::Green, Phosphor::White}) {
    if (name == phosphor_name(p)) return p;
  }
  return std::nullopt;
}

std::string picture_fit_name(PictureFit fit) { return fit == PictureFit::WholePixels ? "whole" : "sharp"; }

std::optional<PictureFit> picture_fit_of_name(const std::string& name) {
  if (name == "sharp") return PictureFit::Sharp;
  if (name == "whole") return PictureFit::WholePixels;
  return std::nullopt;
}

std::filesystem::path library_path(const std::filesystem::path& path) {
  std::error_code ec;
  // The error code form does not throw; on failure the path is normalised as given. The work is on
  // the text alone, so "/a/b/../c" becomes "/a/c" and symbolic links are not followed.
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal();
}

RememberedState read_state(const std::filesystem::path& file, std::string* problem) {
  RememberedState state;
  // Asks for one byte beyond the limit so that a file that is too large can be told from one of
  // exactly the limit.
  const FileRead read = read_regular_file(file, STATE_FILE_LIMIT + 1);
  // A missing file is no problem to report: the caller gets an empty state and problem is left
  // untouched.
  if (read.missing) return state;
  if (!read.read || read.bytes.size() > STATE_FILE_LIMIT) {
    if (problem) *problem = file.string() + ": cannot read: " + (read.read ? "too large for the state" : read.fault);
    return state;
  }
  toml::table table;
  try {
    table = toml::parse(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()),
                        file.string());
  } catch (const toml::parse_error& e) {
    if (problem)
      *problem = file.string() + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description());
    // After a syntax error no part of the file is used, and problem names the line where parsing
    // failed.
    return state;
  }
  // A volume outside 0 to 100 is treated as absent rather than clamped.
  if (const auto volume = table["volume"].value<std::int64_t>(); volume && *volume >= 0 && *volume <= 100) {
    state.volume = static_cast<int>(*volume);
  }
  state.mute = table["mute"].value<bool>();
  state.fullscreen = table["fullscreen"].value<bool>();
  if (const auto name = table["phosphor"].value<std::string>()) state.phosphor = phosphor_of_name(*name);
  if (const auto code = table["language"].value<std::string>()) state.language = language_of_code(*code);
  if (const auto name = table["picture"].value<std::string>()) state.picture = picture_fit_of_name(*name);
  if (const auto last = table["last_game"].value<std::string>()) state.last_game = *last;
  if (const toml::array* games = table["games"].as_array()) {
    for (const toml::node& entry : *games) {
      if (const toml::table* game = entry.as_table()) {
        KnownGame known = read_game(*game);
        // A game without a usable path is dropped, as library_games takes the first source of each
        // game as its key.
        if (!known.sources.empty()) state.games.push_back(std::move(known));
      }
    }
  }
  return state;
}

void write_state(const std::filesystem::path& file, const RememberedState& state) {
  toml::table table;
  if (state.volume) table.insert("volume", *state.volume);
  if (state.mute) table.insert("mute", *state.mute);
  if (state.fullscreen) table.insert("fullscreen", *state.fullscreen);
  if (state.phosphor) table.insert("phosphor", phosphor_name(*state.phosphor));
  if (state.language) table.insert("language", language_code(*state.language));
  if (state.picture) table.insert("picture", picture_fit_name(*state.picture));
  if (state.last_game) table.insert("last_game", state.last_game->string());
  toml::array games;
  for (const KnownGame& game : state.games) {
    toml::table entry;
    entry.insert("title", game.title);
    toml::array paths;
    for (const std::filesystem::path& path : game.sources) paths.push_back(path.string());
    entry.insert("paths", std::move(paths));
    entry.insert("last_played", game.last_played);
    if (game.display) entry.insert("display", std::string(1, *game.display));
    games.push_back(std::move(entry));
  }
  // With no games the key is left out, which read_state takes as an empty list.
  if (!games.empty()) table.insert("games", std::move(games));

  std::error_code ec;
  // The result in ec is not examined: the write below decides whether this function throws.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ostringstream text;
  text << "# What vorn2 remembers of the player's changes and games; written by vorn2.\n"
       << "# Settings of your own go in settings.toml, which wins over this file.\n\n"
       << table << "\n";
  std::string error;
  if (!write_file_safely(file, text.str(), &error))
    throw std::runtime_error("cannot write " + file.string() + ": " + error);
}

// Puts the demo first, if there is one, then the other games from the latest played to the
// earliest. Each known game must have at least one source.
std::vector<KnownGame> library_games(const RememberedState& state, const std::optional<std::filesystem::path>& demo) {
  std::vector<KnownGame> games;
  std::optional<std::filesystem::path> demo_key;
  if (demo) {
    demo_key = library_path(*demo);
    // Stands in for a demo the state does not know yet: no time played and no display of its own.
    KnownGame entry{game_title({folder_source(*demo)}), {*demo_key}, 0, std::nullopt};
    for (const KnownGame& known : state.games) {
      // A remembered entry replaces the made-up one whole, bringing its title, time and display;
      // if several match, the last wins.
      if (library_path(known.sources.front()) == *demo_key) entry = known;
    }
    games.push_back(entry);
  }
  std::vector<KnownGame> played;
  for (const KnownGame& known : state.games) {
    // Leaves out the demo, which already heads the list and would otherwise appear twice.
    if (!demo_key || library_path(known.sources.front()) != *demo_key) played.push_back(known);
  }
  // The stable sort keeps games with equal times in the order the state holds them.
  std::stable_sort(played.begin(), played.end(),
                   [](const KnownGame& a, const KnownGame& b) { return a.last_played > b.last_played; });
  games.insert(games.end(), played.begin(), played.end());
  return games;
}

KnownGame* known_game(RememberedState& state, const std::filesystem::path& source) {
  const std::filesystem::path key = library_path(source);
  for (KnownGame& game : state.games) {
    // The pointer goes into state.games, so the caller can change the entry in place, but adding
    // or removing games may invalidate it. An entry without sources cannot match.
    if (!game.sources.empty() && library_path(game.sources.front()) == key) return &game;
  }
  return nullptr;
}

}  // namespace vorn2
