/*
 * Lists, forgets and records games in a state file. Each operation reads the file afresh, and
 * those that change it edit that copy and write it back, so no state is held between calls. Games
 * are matched by the library path of their first source.
 */
#include "frontend/launcher/game_library.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "game/game.h"

namespace vorn2 {

namespace {

// A failed write becomes a message and false, so callers choose whether it matters.
bool write_or_say(const std::filesystem::path& state_file, const RememberedState& state) {
  try {
    write_state(state_file, state);
    return true;
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "vorn2-play: %s\n", e.what());
    return false;
  }
}

}  // namespace

RememberedState read_remembered(const std::filesystem::path& state_file) {
  std::string problem;
  RememberedState state = read_state(state_file, &problem);
  if (!problem.empty()) std::fprintf(stderr, "vorn2-play: %s (ignored)\n", problem.c_str());
  return state;
}

int list_games(const std::filesystem::path& state_file, const std::optional<std::filesystem::path>& demo) {
  for (const KnownGame& game : library_games(read_remembered(state_file), demo)) {
    std::printf("%s\t%s\n", game.title.c_str(), game.sources.front().c_str());
  }
  return 0;
}

int forget_game(const std::filesystem::path& state_file, const std::filesystem::path& path) {
  RememberedState state = read_remembered(state_file);
  KnownGame* known = known_game(state, path);
  if (!known) {
    std::fprintf(stderr, "vorn2-play: --forget-game: '%s' is not in the list of games (see --list-games)\n",
                 path.c_str());
    return 1;
  }
  // The key is a copy taken before the erase, because `known` points into the vector that erase_if
  // rearranges.
  const std::filesystem::path key = library_path(known->sources.front());
  std::erase_if(state.games, [&](const KnownGame& g) { return library_path(g.sources.front()) == key; });
  if (state.last_game && library_path(*state.last_game) == key) state.last_game.reset();
  return write_or_say(state_file, state) ? 0 : 1;
}

bool remember_played(const std::filesystem::path& state_file, const std::vector<std::filesystem::path>& sources,
                     const std::string& title) {
  RememberedState state = read_remembered(state_file);
  // `sources` must not be empty, since its first element identifies the game.
  KnownGame* known = known_game(state, sources.front());
  const bool first = known == nullptr;
  if (first) {
    state.games.push_back({title, {}, 0, std::nullopt});
    // The pointer is taken after push_back, which may move the vector's elements.
    known = &state.games.back();
  }
  // The old list is replaced, so disks from an earlier run do not linger.
  known->sources.clear();
  for (const std::filesystem::path& source : sources) known->sources.push_back(library_path(source));
  known->title = title;
  known->last_played = static_cast<std::int64_t>(std::time(nullptr));
  state.last_game = known->sources.front();
  // A failed write does not change the result: a new game still returns true.
  write_or_say(state_file, state);
  return first;
}

}  // namespace vorn2
