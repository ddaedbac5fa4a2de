#pragma once
#include <array>
#include <cstdint>

namespace vorn2 {

struct Engine;

// The twelve display operations, in slot order. One table per adapter.
struct DisplayDriver {
  void (*enter_graphics)(Engine&);
  void (*leave_graphics)(Engine&);
  void (*show_picture_rect)(Engine&, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height);
  void (*draw_glyph)(Engine&, std::uint16_t glyph);
  void (*show_scene)(Engine&);
  void (*prepare_scene)(Engine&);
  void (*prepare_full_screen)(Engine&);
  void (*show_full_screen)(Engine&);
  void (*clear_text_window)(Engine&);
  void (*draw_pointer)(Engine&);
  void (*restore_under_pointer)(Engine&);
  void (*save_under_pointer)(Engine&);
};

// The driver for display letter "E", in force until another is selected.
extern const DisplayDriver EGA_DRIVER;
// The drivers for display letters "C", "A", "T" and "H".
extern const DisplayDriver CGA_DRIVER;
extern const DisplayDriver PC1512_DRIVER;
extern const DisplayDriver TANDY_DRIVER;
extern const DisplayDriver HERCULES_DRIVER;

inline constexpr int SCREEN_ROWS = 200;
inline constexpr int COLOUR_TABLES_BYTES = 64;

// The display variables shared by the drivers and the rest of the program.
struct DisplayState {
  const DisplayDriver* driver = &EGA_DRIVER;
  std::uint16_t display_segment = 0xA000;
  std::uint16_t picture_block_size = 4000;  // paragraphs
  std::uint16_t screen_copy_size = 4000;    // paragraphs
  std::array<std::uint16_t, SCREEN_ROWS> row_offsets{};
  std::array<std::uint8_t, COLOUR_TABLES_BYTES> colour_tables{};
  std::int16_t colour_table_select = 0;
  std::uint8_t pointer_shown = 0;
  std::array<std::uint8_t, 64> pointer_save_area{};
};

}  // namespace vorn2
