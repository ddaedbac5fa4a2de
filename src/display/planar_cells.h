#pragma once
#include <cstdint>

#include "display/display_words.h"
#include "display/font.h"
#include "display/glyph_expand.h"
#include "display/pair_groups.h"
#include "display/planar_card.h"
#include "display/pointer_cell.h"
#include "display/pointer_kept.h"
#include "display/screen.h"
#include "display/text_advance.h"
#include "display/text_window.h"
#include "platform/memory.h"

namespace vorn2::planar {

inline constexpr std::uint8_t ALL_PLANES = 0x0F;

// Writes byte_for(plane, i) to every byte i of the pointer cell in each plane,
// plane 3 first.
template <PlanarCard Card, typename ByteFor>
void write_pointer_cell(Engine& e, ByteFor byte_for) {
  for (int p = PLANE_COUNT - 1; p >= 0; --p) {
    Card::write_planes(e, static_cast<std::uint8_t>(1 << p));
    write_pointer_pairs(e, WIDE_POINTER, [&](int i) { return byte_for(p, i); });
  }
}

// The save area holds plane p's 16 bytes of the cell from 16p on.
inline std::uint8_t& saved_byte(Engine& e, int p, int i) {
  return e.display.pointer_save_area[static_cast<std::size_t>(WIDE_POINTER.cell_bytes() * p + i)];
}

// The cell's rows are cleared in every plane, then the glyph's rows are
// written into the planes of the text colour: two writes of the plane mask
// for the cell, and each plane gets the same bytes as row by row.
template <PlanarCard Card>
void draw_glyph(Engine& e, std::uint16_t glyph) {
  PointerKept kept(e);
  TextState& t = e.text;
  if (glyph < FONT_GLYPH_COUNT && cell_on_screen(t.text_row, t.text_column)) {
    const auto row_at = [&](int k) { return group_offset(e, CELL_SIZE * t.text_row + k, t.text_column); };
    Card::write_planes(e, ALL_PLANES);
    for (int k = 0; k < CELL_SIZE; ++k) write_display_word(e, row_at(k), 0);
    // The plane mask takes the colour's low byte: its bit k puts the glyph into plane k.
    Card::write_planes(e, static_cast<std::uint8_t>(t.text_colour & 0xFF));
    for (int k = 0; k < CELL_SIZE; ++k) {
      write_display_word(e, row_at(k), expand_glyph_row(FONT[static_cast<std::size_t>(CELL_SIZE * glyph + k)]));
    }
  }
  advance_text_cursor(t);
}

template <PlanarCard Card>
void clear_text_window(Engine& e) {
  PointerKept kept(e);
  Card::write_planes(e, ALL_PLANES);
  zero_text_window(e, WIDE_GROUP_BYTES);
}

template <PlanarCard Card>
void save_under_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  for (int p = PLANE_COUNT - 1; p >= 0; --p) {
    Card::read_plane(e, static_cast<std::uint8_t>(p));
    read_pointer_pairs(e, WIDE_POINTER, [&](int i, std::uint8_t byte) { saved_byte(e, p, i) = byte; });
  }
}

template <PlanarCard Card>
void restore_under_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  write_pointer_cell<Card>(e, [&](int p, int i) { return saved_byte(e, p, i); });
}

template <PlanarCard Card>
void draw_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  // The shape goes into planes 3, 2 and 1 only, so it shows in colour 14.
  write_pointer_cell<Card>(e, [&](int p, int i) { return pointer_over(WIDE_POINTER, saved_byte(e, p, i), i, p != 0); });
}

}  // namespace vorn2::planar
