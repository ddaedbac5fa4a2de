#pragma once
#include "core/engine.h"

namespace vorn2::hercules {

// The Hercules driver's own operations: the mode switches and the copies of
// its `screen_copy_block`. Pictures, text and the pointer are the CGA
// driver's, drawn through the Hercules `row_offsets`.
void enter_graphics(Engine& e);
void leave_graphics(Engine& e);
void show_scene(Engine& e);
void prepare_scene(Engine& e);
void prepare_full_screen(Engine& e);
void show_full_screen(Engine& e);

}  // namespace vorn2::hercules
