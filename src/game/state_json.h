#pragma once
#include <string>

#include "core/engine.h"

namespace vorn2 {

// The program's state as one JSON object: every GameState field by its name,
// the flags, the persons, pointer, text cursor and colour, the music player.
std::string state_json(const Engine& e);

}  // namespace vorn2
