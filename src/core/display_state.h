#pragma once
#include <array>
#include <cstdint>

namespace vorn2 {

// The table of a display driver's operations (display/display_driver.h).
struct DisplayDriver;

inline constexpr int SCREEN_ROWS = 200;
inline constexpr int COLOUR_TABLES_BYTES = 64;

// The display variables shared by the drivers and the rest of the program.
struct DisplayState {
  // The driver selected by the display letter; nothing before: the EGA
  // driver is in force until another is selected.
  const DisplayDriver* driver = nullptr;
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
