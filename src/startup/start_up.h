#pragma once
#include <optional>

namespace vorn2 {

struct Engine;

// The one-time set-up after the command line is checked, up to chapter 0.
// For authors, a `first_chapter` (0 included) passes over the title page and
// its waits and loads that chapter instead, as a chapter end loads the next.
void start_up(Engine& e, char display_letter, std::optional<int> first_chapter);

}  // namespace vorn2
