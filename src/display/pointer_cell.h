#pragma once
#include <cstdint>

#include "display/display_words.h"
#include "display/pointer_image.h"
#include "display/screen.h"

namespace vorn2 {

// The pointer's cell on the 640-wide displays: 8 rows of two bytes, byte i of
// the cell (i = 2r + b) being byte b of pointer row r.
inline constexpr int POINTER_CELL_BYTES = 16;

inline bool pointer_on_screen(const Engine& e) { return cell_on_screen(e.game.pointer_row, e.game.pointer_column); }

// Display offset of byte i of the cell; the caller has checked that the cell
// lies on the screen.
inline std::uint16_t pointer_cell_byte(const Engine& e, int i) {
  return static_cast<std::uint16_t>(group_offset(e, CELL_SIZE * e.game.pointer_row + i / 2, e.game.pointer_column) +
                                    i % 2);
}

// Byte i of the drawn pointer over the saved byte: the background where the
// mask is 1, the shape where it is 0 (on the planar adapters only planes 3, 2
// and 1 take the shape, so that it shows in colour 14).
inline std::uint8_t pointer_over(std::uint8_t saved, int i, bool with_shape = true) {
  const auto under = static_cast<std::uint8_t>(saved & POINTER_MASK[static_cast<std::size_t>(i)]);
  return with_shape ? static_cast<std::uint8_t>(under | POINTER_SHAPE[static_cast<std::size_t>(i)]) : under;
}

}  // namespace vorn2
