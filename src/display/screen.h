#pragma once
#include <cstdint>

namespace vorn2 {

// The logical screen: 320 x 200 pixels in cells of 8 x 8, cut into 40 strips
// of 8 pixels; the scene above the panel; the text window in the panel.
inline constexpr int SCREEN_WIDTH = 320;
inline constexpr int CELL_SIZE = 8;
inline constexpr int CELL_ROWS = 25;
inline constexpr int CELL_COLUMNS = 40;
inline constexpr int SCREEN_HEIGHT = CELL_ROWS * CELL_SIZE;
inline constexpr int STRIP_COUNT = SCREEN_WIDTH / CELL_SIZE;
inline constexpr int SCENE_ROWS = 144;
inline constexpr int PANEL_ROWS = SCREEN_HEIGHT - SCENE_ROWS;
inline constexpr int TEXT_WINDOW_FIRST_ROW = 144;
inline constexpr int TEXT_WINDOW_END_ROW = 192;  // rows 144..191
inline constexpr int TEXT_WINDOW_FIRST_X = 80;
inline constexpr int TEXT_WINDOW_END_X = 312;  // x 80..311

// Whether cell (row, column) lies on the screen.
inline bool cell_on_screen(std::int16_t row, std::int16_t column) {
  return row >= 0 && row < CELL_ROWS && column >= 0 && column < CELL_COLUMNS;
}

}  // namespace vorn2
