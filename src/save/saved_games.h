#pragma once

#include "core/save_state.h"

namespace vorn2 {

struct Engine;


void save_game(Engine& e);
void restore_game(Engine& e);
void take_checkpoint(Engine& e);
void restore_checkpoint(Engine& e);

}  // namespace vorn2
