/*
 * Turns a point in the window into the key presses that bring the game's pointer there. The point
 * goes through picture_pixel and cell_at_pixel to a target cell, and pointer_walk lists the steps
 * to it from a starting cell such as choice_pointer gives. No state is kept between calls.
 */
#include "frontend/common/pointer_keys.h"

#include <algorithm>

#include "core/engine.h"
#include "display/hercules/hercules_layout.h"
#include "display/screen.h"
#include "input/pointer.h"

namespace vorn2 {

namespace {

constexpr int LOGICAL_HEIGHT = CELL_ROWS * CELL_SIZE;

// Dereferences without a test, so the name must be one that key_bytes knows.
KeyBytes named_key(const char* name) { return *key_bytes(name); }

// The key that steps the pointer by (down, right), each -1, 0 or 1.
KeyBytes step_key(int down, int right) {
  // The middle entry is null because pointer_walk stops before asking for a step of 0, 0.
  static const char* const NAMES[3][3] = {{"Home", "Up", "PgUp"}, {"Left", nullptr, "Right"}, {"End", "Down", "PgDn"}};
  return named_key(NAMES[down + 1][right + 1]);
}

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

std::optional<PicturePixel> picture_pixel(const Rect& area, int picture_w, int picture_h, int x, int y) {
  if (area.w <= 0 || area.h <= 0 || x < area.x || y < area.y || x >= area.x + area.w || y >= area.y + area.h) {
    return std::nullopt;
  }
  const auto along = [](int offset, int picture, int extent) {
    // Widened so the product cannot overflow, and rounded down: offset 719 of 1440 in a picture
    // 640 wide is pixel 319.
    return static_cast<int>(static_cast<long long>(offset) * picture / extent);
  };
  return PicturePixel{along(x - area.x, picture_w, area.w), along(y - area.y, picture_h, area.h)};
}

std::optional<PointerCell> cell_at_pixel(int picture_w, int picture_h, PicturePixel pixel) {
  int x = pixel.x;
  int y = pixel.y;
  if (picture_w == 640 && picture_h == LOGICAL_HEIGHT) {
    x /= 2;
  } else if (picture_w == 720 && picture_h == 348) {
    x -= 8 * hercules::FIRST_BYTE;
    y -= hercules::FIRST_LINE;
    // Tested before halving, since -1 / 2 is 0 and would pass as inside.
    if (x < 0) return std::nullopt;
    x /= 2;
  } else if (picture_w != SCREEN_WIDTH || picture_h != LOGICAL_HEIGHT) {
    return std::nullopt;
  }
  if (x < 0 || y < 0 || x >= SCREEN_WIDTH || y >= LOGICAL_HEIGHT) return std::nullopt;
  return PointerCell{static_cast<std::int16_t>(y / CELL_SIZE), static_cast<std::int16_t>(x / CELL_SIZE)};
}

std::vector<KeyBytes> pointer_walk(PointerCell from, PointerCell to) {
  int down = std::clamp<int>(to.row, POINTER_ROW_MIN, POINTER_ROW_MAX) - from.row;
  int right = std::clamp<int>(to.column, POINTER_COLUMN_MIN, POINTER_COLUMN_MAX) - from.column;
  std::vector<KeyBytes> keys;
  // The larger distance sets the number of presses: 3 rows down and 1 column right is PgDn, Down,
  // Down.
  while (down != 0 || right != 0) {
    keys.push_back(step_key(sign(down), sign(right)));
    down -= sign(down);
    right -= sign(right);
  }
  return keys;
}

std::optional<PointerCell> choice_pointer(const Engine& engine) {
  const GameState& g = engine.game;
  if (engine.display.pointer_shown == 0 || g.prompt_active != 0 || g.replay_active != 0) return std::nullopt;
  return PointerCell{g.pointer_row, g.pointer_column};
}

KeyBytes choose_key() { return named_key("Enter"); }

}  // namespace vorn2
