#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "authoring/flag_names.h"
#include "authoring/story_compiler.h"
#include "authoring/story_packer.h"
#include "authoring/text_file.h"
#include "e2e/script.h"
#include "support/headless_run.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace vorn2::test {

// The EGA's four planes as the "vram" command dumps them, read back as the
// logical 320 x 200 screen (each logical pixel is two pixels of mode 0Eh).
class EgaScreen {
 public:
  explicit EgaScreen(const std::filesystem::path& file) : bytes_(read_bytes(file)) {}

  int colour(int x, int y) const {
    const int ega_x = 2 * x;
    const std::size_t at = static_cast<std::size_t>(y * 80 + ega_x / 8);
    const int bit = 7 - ega_x % 8;
    int c = 0;
    for (int p = 0; p < 4; ++p) c |= ((bytes_.at(p * 0x10000 + at) >> bit) & 1) << p;
    return c;
  }
  // True when every pixel of the rectangle has `c`.
  bool filled(int x, int y, int width, int height, int c) const {
    for (int row = y; row < y + height; ++row) {
      for (int column = x; column < x + width; ++column) {
        if (colour(column, row) != c) return false;
      }
    }
    return true;
  }
  // True when both screens agree on every pixel outside the rectangle.
  bool same_outside(const EgaScreen& other, int x, int y, int width, int height) const {
    for (int row = 0; row < 200; ++row) {
      for (int column = 0; column < 320; ++column) {
        const bool inside = column >= x && column < x + width && row >= y && row < y + height;
        if (!inside && colour(column, row) != other.colour(column, row)) return false;
      }
    }
    return true;
  }
  bool operator==(const EgaScreen& other) const { return bytes_ == other.bytes_; }

 private:
  std::vector<unsigned char> bytes_;
};

// Compiles one chapter's story of `game` with the authoring tools, lets
// `patch` change the decoded tables (Person, Animation, Zone, etat in that
// order), and writes the packed story data into the built game folder. For
// table contents that the story source cannot express.
template <typename Patch>
void patch_story_tables(TestGame& game, int chapter, Patch patch) {
  const std::filesystem::path folder = game.sources() / ("chapter" + std::to_string(chapter));
  const std::map<std::string, int> flags = authoring::game_flag_names(game.sources() / "game.toml");
  std::map<std::string, int> texts;
  const auto sources = authoring::read_text_file(folder / "texts.txt");
  for (std::size_t t = 0; t < sources.size(); ++t) texts[sources[t].name] = static_cast<int>(t) + 1;
  authoring::ChapterStory story = authoring::compile_chapter_story(folder / "story.toml", {chapter, &flags, &texts});
  patch(story.tables);
  const std::vector<std::uint8_t> stream = authoring::pack_story_stream(story.tables);
  write_bytes(game.data() / ("str" + std::to_string(chapter) + ".dat"), {stream.begin(), stream.end()});
}

}  // namespace vorn2::test
