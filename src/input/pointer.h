#pragma once
#include <cstdint>

namespace vorn2 {

struct Engine;

inline constexpr std::int16_t POINTER_ROW_MIN = 1;
inline constexpr std::int16_t POINTER_ROW_MAX = 23;
inline constexpr std::int16_t POINTER_COLUMN_MIN = 1;
inline constexpr std::int16_t POINTER_COLUMN_MAX = 38;

// The point of a pointer cell that the zone test looks at: the pointer's hot spot.
struct PointerSpot {
  std::int16_t x;
  std::int16_t y;
};
inline PointerSpot pointer_spot(int row, int column) {
  return {static_cast<std::int16_t>(column * 8 + 3), static_cast<std::int16_t>(row * 8 + 5)};
}

void home_pointer(Engine& e);
void show_pointer(Engine& e);
void hide_pointer(Engine& e);
// A step along one axis: towards the first row or column (up, left), none, or
// towards the last (down, right).
enum class AxisStep : std::uint8_t { TowardsStart, None, TowardsEnd };
void move_pointer(Engine& e, AxisStep vertical, AxisStep horizontal);

}  // namespace vorn2
