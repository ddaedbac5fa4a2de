/*
 * Answers whether a frame fits on the screen and whether the pointer can enter an area, using the
 * engine's own placement functions.
 */
#include "screen_fit.h"

#include "display/screen.h"
#include "input/pointer.h"
#include "story/pictures_on_screen.h"

namespace vorn2::authoring {

bool frame_on_screen(int width, int height, int x, int y) {
  const int drawn_x = drawn_frame_x(x);
  // Tests the rounded x, not the one asked for. Touching the edge is allowed: 304 + 16 = 320 fits.
  return drawn_x >= 0 && y >= 0 && drawn_x + width <= SCREEN_WIDTH && y + height <= SCREEN_HEIGHT;
}

bool pointer_reaches(int left, int top, int right, int bottom) {
  for (int row = POINTER_ROW_MIN; row <= POINTER_ROW_MAX; ++row) {
    for (int column = POINTER_COLUMN_MIN; column <= POINTER_COLUMN_MAX; ++column) {
      const PointerSpot spot = pointer_spot(row, column);
      if (left <= spot.x && spot.x <= right && top <= spot.y && spot.y <= bottom) return true;
    }
  }
  return false;
}

}  // namespace vorn2::authoring
