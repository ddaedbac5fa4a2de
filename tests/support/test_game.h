#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "authoring/game_builder.h"
#include "support/indexed_png.h"
#include "support/temp_folder.h"

namespace vorn2::test {

// A small game for end-to-end tests, built with the authoring tools into a
// game folder: the example game of docs/example, or one of the games of
// tests/games, whose sources a test may change file by file.
class TestGame {
 public:
  // The example game.
  TestGame() { copy_sources(std::filesystem::path(VORN2_SOURCE_DIR) / "docs" / "example"); }
  // The game of tests/games/<name>.
  explicit TestGame(const std::string& name) { use_sources(name); }

  const std::filesystem::path& sources() const { return sources_.path(); }
  const std::filesystem::path& data() const { return data_.path(); }
  const std::filesystem::path& saves() const { return saves_.path(); }

  // Puts the sources of the game of tests/games/<name> in place of all the others.
  void use_sources(const std::string& name) {
    for (const auto& entry : std::filesystem::directory_iterator(sources_.path())) {
      std::filesystem::remove_all(entry.path());
    }
    copy_sources(std::filesystem::path(VORN2_SOURCE_DIR) / "tests" / "games" / name);
  }
  // Replaces a source file, e.g. write("chapter0/story.toml", "...").
  void write(const std::string& relative, const std::string& text) {
    std::ofstream(sources_ / relative, std::ios::binary | std::ios::trunc) << text;
  }
  // Replaces a source picture with one of width x height in logical colours.
  void picture(const std::string& relative, int width, int height, const std::function<int(int, int)>& colour_at) {
    write_indexed_png(sources_ / relative, width, height, colour_at);
  }
  void remove(const std::string& relative) { std::filesystem::remove_all(sources_ / relative); }

  // Builds the game folder; returns it.
  const std::filesystem::path& build() {
    authoring::write_game(authoring::build_game(sources_.path(), {}), data_.path());
    return data_.path();
  }

 private:
  void copy_sources(const std::filesystem::path& from) {
    std::filesystem::copy(from, sources_.path(), std::filesystem::copy_options::recursive);
  }

  TempFolder sources_;
  TempFolder data_;
  TempFolder saves_;
};

}  // namespace vorn2::test
