#pragma once
#include <optional>
#include <vector>

#include "frontend/common/key_names.h"
#include "frontend/common/layout.h"
#include "game/game.h"
#include "platform/adapter.h"

namespace vorn2 {

struct PicturePixel {
  int x = 0;
  int y = 0;
  bool operator==(const PicturePixel&) const = default;
};

// The pixel of a picture of picture_w x picture_h drawn into `area` that lies
// under the window (or canvas) point x, y; nothing outside the area.
std::optional<PicturePixel> picture_pixel(const Rect& area, int picture_w, int picture_h, int x, int y);

// The logical cell under a pixel of an adapter's picture, whose part that
// the program draws is `program_picture` (Adapter::program_picture); nothing
// for a pixel outside the logical screen.
std::optional<PointerCell> cell_at_pixel(const PictureRect& program_picture, PicturePixel pixel);

// The key presses that walk the pointer from `from` to `to`, held to the cells
// the pointer can reach: diagonal keys while both the row and the column
// differ, then straight ones. Empty when it stands there already.
std::vector<KeyBytes> pointer_walk(PointerCell from, PointerCell to);

// The key a player presses to choose what the pointer stands on.
KeyBytes choose_key();

}  // namespace vorn2
