#pragma once
#include <string>
#include <vector>

#include "frontend/common/language.h"

namespace vorn2 {

// Which host shows the help: its own keys differ.
enum class HelpHost { Window, Page };

// The help panel's lines: the game's keys, then the host's, then how to
// close it.
std::vector<std::string> help_lines(Language language, HelpHost host);

// The key that opens help on `host`, as the first start of a game tells it.
std::string help_key(HelpHost host);

}  // namespace vorn2
