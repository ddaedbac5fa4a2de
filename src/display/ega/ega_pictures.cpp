/*
 * Converts pictures to four-plane display bytes, either straight to the display or by way of a
 * block in memory. The prepare functions split every group into its plane words and store them in
 * four plane-sized parts; the show functions send each part to the same display addresses, with
 * the map mask choosing the plane. A show needs a prepare of the same size before it, because the
 * part offsets depend on the row count.
 */
#include <array>

#include "display/display_words.h"
#include "display/ega/ega_operations.h"
#include "display/ega/ega_registers.h"
#include "display/pair_groups.h"
#include "display/picture_area.h"
#include "display/pointer_kept.h"
#include "display/screen.h"

namespace vorn2::ega {

namespace {

constexpr std::size_t SCENE_PLANE_BYTES = std::size_t{BYTES_PER_ROW} * SCENE_ROWS;  // 11520
constexpr std::size_t FULL_PLANE_BYTES = std::size_t{BYTES_PER_ROW} * SCREEN_ROWS;  // 16000

// screen_copy_block holds plane 3 first, then planes 2, 1 and 0, each in
// display order.
std::size_t plane_base(int plane, std::size_t plane_bytes) {
  // For a scene, plane 3 starts at 0 and plane 0 at 3 * 11520 = 34560.
  return static_cast<std::size_t>(PLANE_COUNT - 1 - plane) * plane_bytes;
}

void prepare(Engine& e, int rows) {
  const std::size_t plane_bytes = std::size_t{BYTES_PER_ROW} * rows;
  std::uint8_t* copy = screen_copy_bytes(e, PLANE_COUNT * plane_bytes);
  if (!copy) return;
  const std::array<std::uint8_t*, PLANE_COUNT> plane{copy + plane_base(0, plane_bytes), copy + plane_base(1, plane_bytes),
                                                     copy + plane_base(2, plane_bytes), copy + plane_base(3, plane_bytes)};
  const PictureArea area = picture_area(e, 0, 0, SCREEN_WIDTH, static_cast<std::uint16_t>(rows));
  // The plane pointers are taken by value: the byte stores cannot alias them.
  convert_plane_area(e.display, area, [plane](int row, int strip, PlaneWords words) {
    // The offset is the same in each plane: row 2, strip 3 gives 80 * 2 + 6 = 166.
    const std::size_t at = std::size_t{BYTES_PER_ROW} * row + 2 * strip;
    for (int p = 0; p < PLANE_COUNT; ++p) put_byte_pair(plane[p] + at, plane_word(words, p));
  });
}

// Four block copies, plane 3 first, each behind its own map-mask write.
void show(Engine& e, std::size_t plane_bytes) {
  PointerKept kept(e);
  const std::uint8_t* copy = screen_copy_bytes(e, PLANE_COUNT * plane_bytes);
  if (!copy) return;
  for (int p = PLANE_COUNT - 1; p >= 0; --p) {
    // All four copies go to offset 0, so without this mask they would overwrite one another or
    // land in the wrong planes.
    set_map_mask(e, static_cast<std::uint8_t>(1 << p));
    memory_copy_in(e.machine, e.display.display_segment, 0, copy + plane_base(p, plane_bytes), plane_bytes);
  }
}

}  // namespace

void show_picture_rect(Engine& e, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height) {
  PointerKept kept(e);
  const PictureArea area = picture_area(e, x, y, width, height);
  convert_plane_area(e.display, area, [&](int row, int strip, PlaneWords words) {
    const std::uint16_t at = group_offset(e, row, strip);
    for (int p = PLANE_COUNT - 1; p >= 0; --p) {
      // The mask changes for every word, as the four words of a group share one address. It is
      // left on plane 0 alone, so later writers must set their own.
      set_map_mask(e, static_cast<std::uint8_t>(1 << p));
      write_byte_pair(e, at, plane_word(words, p));
    }
  });
}

void prepare_scene(Engine& e) { prepare(e, SCENE_ROWS); }
void prepare_full_screen(Engine& e) { prepare(e, SCREEN_ROWS); }
void show_scene(Engine& e) { show(e, SCENE_PLANE_BYTES); }
void show_full_screen(Engine& e) { show(e, FULL_PLANE_BYTES); }

}  // namespace vorn2::ega
