/*
 * Picks the picture colour table by chapter: 1, 3 and 6 take 0, others 1.
 */
#include "core/engine.h"
#include "picture/pictures.h"

namespace vorn2 {

std::int16_t colour_table_of_chapter(std::int16_t chapter) {
  return (chapter == 1 || chapter == 3 || chapter == 6) ? 0 : 1;
}

void select_colour_table(Engine& e) { e.display.colour_table_select = colour_table_of_chapter(e.game.chapter); }

}  // namespace vorn2
