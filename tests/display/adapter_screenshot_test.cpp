#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "display/display_driver.h"
#include "display/driver_fixture.h"
#include "display/text_cursor.h"
#include "frontend/common/png_writer.h"
#include "support/png_file.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

using test::DriverFixture;
using test::PictureWriter;

// The scene: the sixteen logical colours as bars over the top half, rings of
// them below, so that every colour and both kinds of edge show.
void draw_scene(const PictureWriter& w) {
  for (int y = 0; y < 144; ++y) {
    for (int x = 0; x < 320; ++x) {
      const int dx = x - 160, dy = y - 150;
      const int ring = static_cast<int>(std::sqrt(dx * dx + dy * dy)) / 7;
      w.set(x, y, y < 64 ? x / 20 : ring % 16);
    }
  }
}

// The panel: a frame and a portrait square left of the text window.
void draw_panel(const PictureWriter& w) {
  for (int y = 0; y < 56; ++y) {
    for (int x = 0; x < 320; ++x) {
      int c = x < 4 || x >= 316 || y < 2 || y >= 54 ? 5 : 0;
      if (x >= 16 && x < 64 && y >= 6 && y < 42) c = y < 16 ? 6 : 12;
      w.set(x, y, c);
    }
  }
}

// Colour tables as the colour-table file of each letter might hold them: the
// two-colour adapters light colours 7 and 9 up and mix the dark ones into a
// checkerboard; the sixteen-colour ones show every colour as itself, the
// 640-wide one with a mixed pair for colour 1.
void set_colour_tables(DriverFixture& d, char letter) {
  for (int table = 0; table < 2; ++table) {
    for (int n = 0; n < 16; ++n) {
      auto first = static_cast<std::uint8_t>(n), second = static_cast<std::uint8_t>(n);
      if (letter == 'C' || letter == 'H') {
        const bool lit = n == 7 || n >= 9;
        first = n == 0 ? 0 : lit ? 15 : 0;
        second = n == 0 ? 0 : 15;
      } else if (letter == 'A' && n == 1) {
        first = 9;
      }
      d.f.set_colour_pair(table, n, first, second);
    }
  }
}

class AdapterScreenshot : public ::testing::TestWithParam<std::pair<char, const char*>> {};

TEST_P(AdapterScreenshot, APictureWithTextAndThePointerLooksAsDrawn) {
  const auto [letter, name] = GetParam();
  DriverFixture d{letter};
  Engine& e = d.e;
  set_colour_tables(d, letter);
  draw_scene(d.picture(144));
  prepare_scene(e);
  draw_panel(d.picture(56));
  show_scene(e);
  show_picture_rect(e, 0, 144, 320, 56);
  clear_text_window(e);
  const std::pair<int, const char*> lines[] = {
      {15, "Les conteurs pr\x83sentent"},
      {7,
       "d'apr\x84s un r\x83"
       "cit na\x8C"
       "f :"},
      {14, "\xB3 O\x88 va-t-on ? \xB4"},
      {12, "Confirmez par O"},
  };
  std::int16_t row = 18;
  for (const auto& [colour, line] : lines) {
    e.text.text_colour = static_cast<std::int16_t>(colour);
    set_text_cursor(e, row++, 10);
    print_string(e, line);
  }
  e.game.pointer_row = 10;
  e.game.pointer_column = 13;
  e.display.pointer_shown = 1;
  paint_pointer(e);

  const RgbImage shot = d.m.video->render();
  test::TempFolder folder;
  const std::filesystem::path written = folder / (std::string(name) + "_screen.png");
  write_png(written, shot);
  const std::filesystem::path reference =
      std::filesystem::path(__FILE__).parent_path() / "reference" / (std::string(name) + "_screen.png");
  const RgbImage expected = test::read_png(reference);
  EXPECT_EQ(expected.width, shot.width);
  EXPECT_EQ(expected.height, shot.height);
  if (expected.rgb != shot.rgb) {
    const std::filesystem::path kept =
        std::filesystem::temp_directory_path() / ("vorn2_" + std::string(name) + "_screen_actual.png");
    std::filesystem::copy_file(written, kept, std::filesystem::copy_options::overwrite_existing);
    ADD_FAILURE() << "the screen differs from " << reference << "; it is in " << kept;
  }
}

INSTANTIATE_TEST_SUITE_P(Adapters, AdapterScreenshot,
                         ::testing::Values(std::pair{'C', "cga"}, std::pair{'A', "pc1512"}, std::pair{'T', "tandy"},
                                           std::pair{'H', "hercules"}),
                         [](const auto& adapter) { return std::string(adapter.param.second); });

}  // namespace
}  // namespace vorn2
