#pragma once
#include <cstdint>

namespace vorn2 {

struct Engine;

inline constexpr std::int16_t POINTER_ROW_MIN = 1;
inline constexpr std::int16_t POINTER_ROW_MAX = 23;
inline constexpr std::int16_t POINTER_COLUMN_MIN = 1;
inline constexpr std::int16_t POINTER_COLUMN_MAX = 38;

void home_pointer(Engine& e);
void show_pointer(Engine& e);
void hide_pointer(Engine& e);
// vertical 0 up, 2 down; horizontal 0 left, 2 right; other values: no move.
void move_pointer(Engine& e, std::uint8_t vertical, std::uint8_t horizontal);

}  // namespace vorn2
