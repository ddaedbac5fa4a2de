#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vorn2 {

// Runs the program `args[0]` with `args` and returns its exit status (128 and
// the signal when a signal ended it), or nothing when it cannot be started.
// A TERM, HUP or INT to the launcher meanwhile is passed on to the program,
// and the program ends when the launcher dies.
std::optional<int> run_and_wait(std::vector<std::string> args);

}  // namespace vorn2
