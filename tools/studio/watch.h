#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace vorn2::studio {

// A game's sources, built again into a folder of its own under `builds`
// whenever a file of them has changed (its name, size or time).
class SourceBuilds {
 public:
  SourceBuilds(std::filesystem::path source, std::filesystem::path builds);

  // The game folder of a new build, at the first look and after a change;
  // nothing when nothing changed, or when the sources do not build or their
  // folder is gone (then `mistake` says why, and the last good build stands).
  std::optional<std::filesystem::path> rebuild_if_changed();
  std::string mistake;

 private:
  std::optional<std::string> look() const;

  std::filesystem::path source_;
  std::filesystem::path builds_;
  std::optional<std::string> seen_;
  int count_ = 0;
  bool source_gone_ = false;
};

// vorn2-studio watch: builds SRC, plays it in a window on display `letter`,
// and after each change of the sources builds again and starts the new game
// at the chapter being played; a mistake is shown here and the game plays
// on. Returns the game's exit status once the player has left it.
int watch(const std::filesystem::path& source, char letter);

}  // namespace vorn2::studio
