#pragma once
#include "core/engine.h"
#include "display/screen.h"

namespace vorn2 {

// prepare_scene and prepare_full_screen, show_scene and show_full_screen differ
// only in the rows they cover: the scene's 0-143 or the whole screen's 0-199.
// Each pair is one routine over `rows`.
using RowsOperation = void (*)(Engine&, int rows);

template <RowsOperation OPERATION>
void on_scene(Engine& e) {
  OPERATION(e, SCENE_ROWS);
}

template <RowsOperation OPERATION>
void on_full_screen(Engine& e) {
  OPERATION(e, SCREEN_ROWS);
}

}  // namespace vorn2
