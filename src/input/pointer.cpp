#include "input/pointer.h"

#include "core/engine.h"
#include "display/display_driver.h"

namespace vorn2 {

namespace {

// One axis: a step of one cell unless the pointer stands at that edge. A cell
// outside the limits (0 before the first home_pointer) never steps further
// out, so the pointer is never drawn off the screen.
void step_axis(Engine& e, std::int16_t& cell, AxisStep step, std::int16_t min, std::int16_t max) {
  std::int16_t next = cell;
  if (step == AxisStep::TowardsStart && cell > min) next = static_cast<std::int16_t>(cell - 1);
  if (step == AxisStep::TowardsEnd && cell < max) next = static_cast<std::int16_t>(cell + 1);
  if (next == cell) return;
  erase_pointer(e);
  cell = next;
  paint_pointer(e);
}
}  // namespace

void home_pointer(Engine& e) {
  e.display.pointer_shown = 1;
  e.game.pointer_row = POINTER_ROW_MIN;
  e.game.pointer_column = POINTER_COLUMN_MIN;
  paint_pointer(e);
}

void show_pointer(Engine& e) {
  e.display.pointer_shown = 1;
  paint_pointer(e);
}

void hide_pointer(Engine& e) {
  erase_pointer(e);
  e.display.pointer_shown = 0;
}

void move_pointer(Engine& e, AxisStep vertical, AxisStep horizontal) {
  step_axis(e, e.game.pointer_row, vertical, POINTER_ROW_MIN, POINTER_ROW_MAX);
  step_axis(e, e.game.pointer_column, horizontal, POINTER_COLUMN_MIN, POINTER_COLUMN_MAX);
}

}  // namespace vorn2
