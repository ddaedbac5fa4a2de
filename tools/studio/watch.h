#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vorn2::studio {

// A game's sources, built again into a folder of its own under `builds`
// whenever a file of them has changed (its name, size or time).
class SourceBuilds {
 public:
  SourceBuilds(std::filesystem::path source, std::filesystem::path builds);

  // The game folder of a new build, at the first look and after a change;
  // nothing when nothing changed, or when the sources do not build or their
  // folder is gone (then `mistakes` say why, and the last good build stands).
  std::optional<std::filesystem::path> rebuild_if_changed();
  std::vector<std::string> mistakes;

 private:
  std::optional<std::string> look() const;

  std::filesystem::path source_;
  std::filesystem::path builds_;
  std::optional<std::string> seen_;
  int count_ = 0;
  bool source_gone_ = false;
};

// Mistakes and findings as lines of at most `width` characters for the
// notice over the picture, each broken between words, its later lines
// indented.
std::vector<std::string> notice_lines(const std::vector<std::string>& mistakes, std::size_t width);

// vorn2-studio watch: builds SRC, plays it in a window on display `letter`
// (past the title page, the session recorded), and after each change of the
// sources builds and checks again and starts the new game with the session
// so far played again, at the same point; the mistakes or findings are shown
// here and over the picture, and after a mistake the last good game plays
// on. Returns the game's exit status once the player has left it.
int watch(const std::filesystem::path& source, char letter);

}  // namespace vorn2::studio
