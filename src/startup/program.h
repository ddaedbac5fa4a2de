#pragma once
#include <optional>
#include <span>
#include <string>

#include "core/engine.h"

namespace vorn2 {

// The two bytes the launcher writes at the start of the second argument.
inline constexpr char LAUNCHER_MARKER[] = "V2";
// Exit status of the early ends: a wrong display letter or launcher marker.
inline constexpr int EARLY_END_STATUS = 1;

// The program entry: `args` are the program's own arguments (display letter,
// launcher marker). Ends the program through the DOS terminate service.
// `first_chapter` is the authors' start at a later chapter (see start_up).
[[noreturn]] void run_program(Engine& e, std::span<const std::string> args,
                              std::optional<int> first_chapter = std::nullopt);

}  // namespace vorn2
