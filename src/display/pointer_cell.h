#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/engine.h"
#include "display/display_words.h"
#include "display/pointer_image.h"
#include "display/screen.h"
#include "platform/memory.h"

namespace vorn2 {

// A pointer image over its cell: 8 rows of `row_bytes` display bytes (a
// plane's two on the 640-wide displays, four on the Tandy), byte i of the cell
// being byte i mod row_bytes of pointer row i / row_bytes. The drawn byte is
// (background AND mask) OR shape.
struct PointerImage {
  int row_bytes;
  std::span<const std::uint8_t> shape;
  std::span<const std::uint8_t> mask;

  constexpr int cell_bytes() const { return CELL_SIZE * row_bytes; }
};

inline constexpr PointerImage WIDE_POINTER{WIDE_GROUP_BYTES, POINTER_SHAPE, POINTER_MASK};
static_assert(WIDE_POINTER.row_bytes % 2 == 0, "a pointer row is whole pairs");

inline bool pointer_on_screen(const Engine& e) { return cell_on_screen(e.game.pointer_row, e.game.pointer_column); }

// Display offset of byte i of the cell; the caller has checked that the cell
// lies on the screen.
inline std::uint16_t pointer_cell_byte(const Engine& e, const PointerImage& image, int i) {
  const int row = CELL_SIZE * e.game.pointer_row + i / image.row_bytes;
  return static_cast<std::uint16_t>(e.display.row_offsets[static_cast<std::size_t>(row)] +
                                    image.row_bytes * e.game.pointer_column + i % image.row_bytes);
}

// Bytes i and i + 1 of the cell, for even i, lie side by side in one row:
// the pointer operations reach them as one 16-bit access. `byte_for(i)` is
// the value of byte i.
template <typename ByteFor>
void write_pointer_pairs(Engine& e, const PointerImage& image, ByteFor byte_for) {
  for (int i = 0; i < image.cell_bytes(); i += 2) {
    memory_write16(e.machine, e.display.display_segment, pointer_cell_byte(e, image, i),
                   static_cast<std::uint16_t>(byte_for(i) | byte_for(i + 1) << 8));
  }
}

// Hands each byte of the cell to `keep(i, byte)`, a pair at a time.
template <typename Keep>
void read_pointer_pairs(Engine& e, const PointerImage& image, Keep keep) {
  for (int i = 0; i < image.cell_bytes(); i += 2) {
    const std::uint16_t pair = memory_read16(e.machine, e.display.display_segment, pointer_cell_byte(e, image, i));
    keep(i, static_cast<std::uint8_t>(pair & 0xFF));
    keep(i + 1, static_cast<std::uint8_t>(pair >> 8));
  }
}

// Byte i of the drawn pointer over the saved byte: the background where the
// mask is 1, the shape where it is 0 (on the planar adapters only planes 3, 2
// and 1 take the shape, so that it shows in colour 14).
inline std::uint8_t pointer_over(const PointerImage& image, std::uint8_t saved, int i, bool with_shape = true) {
  const auto under = static_cast<std::uint8_t>(saved & image.mask[static_cast<std::size_t>(i)]);
  return with_shape ? static_cast<std::uint8_t>(under | image.shape[static_cast<std::size_t>(i)]) : under;
}

}  // namespace vorn2
