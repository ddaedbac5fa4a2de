#pragma once
#include <optional>

#include "frontend/common/game_chooser.h"

namespace vorn2 {

// The chooser of games in a window of its own, driven by the keys, the
// mouse, touch and a gamepad's d-pad and first two buttons: the entry
// chosen, or nothing when the player left (Esc, or closing the window).
// Throws std::runtime_error when there is no window to be had.
std::optional<int> choose_in_window(GameChooser& chooser, int scale, bool fullscreen);

}  // namespace vorn2
