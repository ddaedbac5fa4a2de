#pragma once

namespace vorn2 {

struct Engine;

// The one-time set-up after the command line is checked, up to chapter 0.
void start_up(Engine& e, char display_letter);

}  // namespace vorn2
