#pragma once

namespace vorn2 {

struct Engine;

// The one-time set-up after the command line is checked, up to chapter 0.
// For authors, `first_chapter` above 0 passes over the title page and its
// waits and loads that chapter instead, as a chapter end loads the next.
void start_up(Engine& e, char display_letter, int first_chapter);

}  // namespace vorn2
