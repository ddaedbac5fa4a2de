/*
 * Turns a point in the window into a picture pixel, then a logical cell, and the way between two
 * cells into key presses, so that a click can act through the keyboard.
 */
#include "frontend/common/pointer_keys.h"

#include <algorithm>

namespace vorn2 {

namespace {

// The name must be one that key_bytes knows, as its result is dereferenced unchecked.
KeyBytes named_key(const char* name) { return *key_bytes(name); }

// The key that steps the pointer by (down, right), each -1, 0 or 1.
KeyBytes step_key(int down, int right) {
  // The centre has no key; pointer_walk stops before asking for a step of 0, 0.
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
    // Multiplies in long long so the product cannot overflow an int. With 320 pixels drawn over
    // 960, offset 959 gives 319, the last pixel.
    return static_cast<int>(static_cast<long long>(offset) * picture / extent);
  };
  return PicturePixel{along(x - area.x, picture_w, area.w), along(y - area.y, picture_h, area.h)};
}

std::optional<PointerCell> cell_at_pixel(const PictureRect& program_picture, PicturePixel pixel) {
  return cell_at(pixel.x - program_picture.x, pixel.y - program_picture.y, program_picture.width,
                 program_picture.height);
}

std::vector<KeyBytes> pointer_walk(PointerCell from, PointerCell to) {
  const PointerReach reach = pointer_reach();
  int down = std::clamp(to.row, reach.first.row, reach.last.row) - from.row;
  int right = std::clamp(to.column, reach.first.column, reach.last.column) - from.column;
  std::vector<KeyBytes> keys;
  while (down != 0 || right != 0) {
    // For 2 down and 5 right this gives PgDn twice, then Right three times.
    keys.push_back(step_key(sign(down), sign(right)));
    down -= sign(down);
    right -= sign(right);
  }
  return keys;
}

KeyBytes choose_key() { return named_key("Enter"); }

}  // namespace vorn2
