#pragma once
#include <string>

#include "core/engine.h"
#include "core/story_tables.h"
#include "input/pointer.h"

namespace vorn2::test {

// What must hold whenever the program waits for input, whatever was typed:
// empty when it holds, else what broke.
inline std::string broken_invariant(const Engine& e) {
  const GameState& g = e.game;
  const bool never_homed = g.pointer_row == 0 && g.pointer_column == 0;
  const bool pointer_inside = g.pointer_row >= POINTER_ROW_MIN && g.pointer_row <= POINTER_ROW_MAX &&
                              g.pointer_column >= POINTER_COLUMN_MIN && g.pointer_column <= POINTER_COLUMN_MAX;
  if (!never_homed && !pointer_inside) {
    return "pointer at row " + std::to_string(g.pointer_row) + ", column " + std::to_string(g.pointer_column);
  }
  for (const auto* flags : {g.story_flags, g.checkpoint_flags}) {
    for (int i = 0; flags && i < FLAG_COUNT; ++i) {
      if (flags[i] > 1) return "flag " + std::to_string(i) + " is " + std::to_string(flags[i]);
    }
  }
  // A talk position is an etat of the table.
  if (g.current_step != 0 && !valid_etat(g.current_etat)) {
    return "current_etat " + std::to_string(g.current_etat) + " at step " + std::to_string(g.current_step);
  }
  if (g.record_count < 0 || g.record_count > RECORD_LIMIT || g.record_count % 2 != 0) {
    return "record_count " + std::to_string(g.record_count);
  }
  return {};
}

}  // namespace vorn2::test
