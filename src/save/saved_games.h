#pragma once

namespace vorn2 {

struct Engine;

inline constexpr int SAVED_GAME_BYTES = 348;

void save_game(Engine& e);
void restore_game(Engine& e);
void take_checkpoint(Engine& e);
void restore_checkpoint(Engine& e);

}  // namespace vorn2
