#include "picture/pictures.h"
#include "core/engine.h"

namespace vorn2 {

void select_colour_table(Engine& e) {
  const std::int16_t chapter = e.game.chapter;
  e.display.colour_table_select = (chapter == 1 || chapter == 3 || chapter == 6) ? 0 : 1;
}

}  // namespace vorn2
