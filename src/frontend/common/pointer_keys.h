#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "frontend/common/key_names.h"
#include "frontend/common/layout.h"

namespace vorn2 {

struct Engine;

// A cell of the logical screen (40 columns by 25 rows of 8 x 8 pixels), where
// the game's pointer stands.
struct PointerCell {
  std::int16_t row = 0;
  std::int16_t column = 0;
  bool operator==(const PointerCell&) const = default;
};

struct PicturePixel {
  int x = 0;
  int y = 0;
  bool operator==(const PicturePixel&) const = default;
};

// The pixel of a picture of picture_w x picture_h drawn into `area` that lies
// under the window (or canvas) point x, y; nothing outside the area.
std::optional<PicturePixel> picture_pixel(const Rect& area, int picture_w, int picture_h, int x, int y);

// The logical cell under a pixel of an adapter's graphics picture (640 x 200,
// 320 x 200, or the Hercules 720 x 348 with the image inset); nothing for a
// pixel outside the logical screen or a picture of another size.
std::optional<PointerCell> cell_at_pixel(int picture_w, int picture_h, PicturePixel pixel);

// The key presses that walk the pointer from `from` to `to`, held to the cells
// the pointer can reach: diagonal keys while both the row and the column
// differ, then straight ones. Empty when it stands there already.
std::vector<KeyBytes> pointer_walk(PointerCell from, PointerCell to);

// The pointer's cell while the game shows it for a choice of the player's;
// nothing while it is hidden, at a prompt, or during a replay (whose pauses
// take the cursor keys as its speed).
std::optional<PointerCell> choice_pointer(const Engine& engine);

// The key a player presses to choose what the pointer stands on.
KeyBytes choose_key();

}  // namespace vorn2
