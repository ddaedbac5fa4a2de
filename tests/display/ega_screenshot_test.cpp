#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The program's own character codes for a line of French written in UTF-8.
std::string font_codes(std::string_view utf8) {
  const std::pair<std::string_view, char> accents[] = {
      {"é", '\x83'}, {"è", '\x84'}, {"ê", '\x85'}, {"ç", '\x81'}, {"ù", '\x88'}, {"ï", '\x8C'}, {"ô", '\x82'},
      {"â", '\x8E'}, {"î", '\x86'}, {"û", '\x87'}, {"ë", '\x89'}, {"«", '\xB3'}, {"»", '\xB4'},
  };
  std::string codes;
  for (std::size_t i = 0; i < utf8.size();) {
    bool replaced = false;
    for (const auto& [from, to] : accents) {
      if (utf8.substr(i, from.size()) == from) {
        codes += to;
        i += from.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) codes += utf8[i++];
  }
  return codes;
}

// Whether (dx, dy) lies within a circle of radius r.
bool within(int dx, int dy, int r) { return dx * dx + dy * dy < r * r; }

// A landscape scene of 320 x 144: sky, sun, hills, a house and a path.
void draw_scene(const PictureWriter& w) {
  for (int y = 0; y < 144; ++y) {
    for (int x = 0; x < 320; ++x) {
      int c = y < 40 ? 9 : y < 70 ? 1 : 11;     // sky, darkening upwards (1 is a mixed pair)
      if (within(x - 255, y - 34, 18)) c = 14;  // sun
      const int hill = 86 + std::abs(x % 72 - 36) / 2 + std::abs((x + 20) % 26 - 13) / 2;
      if (y > hill) c = y > 126 ? 6 : 2;
      if (y > hill + 4 && (x * 7 + y * 3) % 41 == 0) c = 10;
      if (x >= 60 && x < 120 && y >= 78 && y < 118) c = 7;                    // wall
      if (y >= 56 && y < 78 && std::abs(x - 90) < (y - 52) * 37 / 26) c = 4;  // roof
      if (x >= 84 && x < 98 && y >= 96 && y < 118) c = 6;                     // door
      if (x >= 68 && x < 80 && y >= 86 && y < 98) c = 3;                      // window
      if (x >= 104 && x < 116 && y >= 86 && y < 98) c = 3;
      if (y >= 118 && std::abs(x - 91 + (y - 118) * 2) < 6 + (y - 118) / 2) c = 8;  // path
      w.set(x, y, c);
    }
  }
}

// The panel of 320 x 56 under the scene: a frame, and a small portrait on
// the left of the text window.
void draw_panel(const PictureWriter& w) {
  for (int y = 0; y < 56; ++y) {
    for (int x = 0; x < 320; ++x) {
      int c = 0;
      if (x < 4 || x >= 316 || y < 2 || y >= 54) c = 5;
      if (within(x - 40, y - 26, 18)) c = y < 16 ? 6 : 12;                // face and hair
      if (within(x - 33, y - 22, 3) || within(x - 47, y - 22, 3)) c = 0;  // eyes
      if (y == 33 && x > 32 && x < 48) c = 4;                             // mouth
      w.set(x, y, c);
    }
  }
}

TEST(EgaScreenshot, APictureWithTextAndThePointerLooksAsDrawn) {
  DriverFixture d{'E'};
  Engine& e = d.e;
  d.f.set_colour_pair(0, 1, 9, 1);    // a deeper blue, mixed
  d.f.set_colour_pair(0, 11, 11, 9);  // a paler blue near the horizon, mixed

  draw_scene(d.picture(144));
  prepare_scene(e);
  draw_panel(d.picture(56));
  show_scene(e);
  show_picture_rect(e, 0, 144, 320, 56);

  clear_text_window(e);
  const std::pair<int, const char*> lines[] = {
      {15, "Les conteurs présentent"}, {7, "d'après un récit naïf :"}, {15, "« Où va-t-on ? ça alors ! »"},
      {14, "Il a dû passer par ici."}, {12, "Confirmez par O"},
  };
  std::int16_t row = 18;
  for (const auto& [colour, line] : lines) {
    e.text.text_colour = static_cast<std::int16_t>(colour);
    set_text_cursor(e, row++, 10);
    print_string(e, font_codes(line));
  }
  e.game.pointer_row = 10;
  e.game.pointer_column = 13;
  e.display.pointer_shown = 1;
  paint_pointer(e);

  const RgbImage shot = d.m.video->render();
  test::TempFolder folder;
  const std::filesystem::path written = folder / "ega_screen.png";
  write_png(written, shot);
  const RgbImage read_back = test::read_png(written);
  EXPECT_EQ(read_back.rgb, shot.rgb);

  const std::filesystem::path reference =
      std::filesystem::path(__FILE__).parent_path() / "reference" / "ega_screen.png";
  const RgbImage expected = test::read_png(reference);
  if (expected.rgb != shot.rgb) {
    const std::filesystem::path kept = std::filesystem::temp_directory_path() / "vorn2_ega_screen_actual.png";
    std::filesystem::copy_file(written, kept, std::filesystem::copy_options::overwrite_existing);
    ADD_FAILURE() << "the screen differs from " << reference << "; it is in " << kept;
  }
}

}  // namespace
}  // namespace vorn2
