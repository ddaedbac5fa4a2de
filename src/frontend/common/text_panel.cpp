#include "frontend/common/text_panel.h"

#include <algorithm>
#include <array>

#include "game/game.h"

namespace vorn2 {

namespace {

constexpr int CELL = 8;
constexpr std::uint8_t BOX[4] = {16, 16, 48, 224};
constexpr std::uint8_t INK[4] = {255, 255, 170, 255};

}  // namespace

RgbaPicture text_panel(const std::vector<std::string>& lines) {
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  RgbaPicture panel;
  panel.width = static_cast<int>(longest + 2) * CELL;
  panel.height = static_cast<int>(lines.size() + 2) * CELL;
  panel.rgba.resize(static_cast<std::size_t>(panel.width * panel.height) * 4);
  for (std::size_t p = 0; p < panel.rgba.size(); p += 4)
    std::copy_n(BOX, 4, panel.rgba.begin() + static_cast<std::ptrdiff_t>(p));
  for (std::size_t row = 0; row < lines.size(); ++row) {
    for (std::size_t column = 0; column < lines[row].size(); ++column) {
      const std::array<std::uint8_t, 8> glyph = font_glyph(static_cast<unsigned char>(lines[row][column]));
      for (int y = 0; y < CELL; ++y) {
        const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
        for (int x = 0; x < CELL; ++x) {
          if (!(bits & (0x80 >> x))) continue;
          const int px = static_cast<int>(column + 1) * CELL + x;
          const int py = static_cast<int>(row + 1) * CELL + y;
          std::copy_n(INK, 4, panel.rgba.begin() + static_cast<std::ptrdiff_t>((py * panel.width + px) * 4));
        }
      }
    }
  }
  return panel;
}

}  // namespace vorn2
