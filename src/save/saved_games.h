#pragma once

#include "core/save_state.h"

namespace vorn2 {

struct Engine;

// What became of a save or a restore: the slot written whole (or read), given
// up at the slot prompt, or refused by the disk (the disk-error prompt has
// been shown).
enum class SaveOutcome { Written, Escaped, DiskError };

SaveOutcome save_game(Engine& e);
SaveOutcome restore_game(Engine& e);
void take_checkpoint(Engine& e);
void restore_checkpoint(Engine& e);

}  // namespace vorn2
