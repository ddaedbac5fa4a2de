#pragma once
#include <filesystem>
#include <vector>

#include "frontend/common/key_names.h"

namespace vorn2 {

// The key presses of a headless script (a recorded session), in order: each
// "key NAME [COUNT]" line COUNT times; the other lines (waits, the stick,
// dumps, comments) are passed over. Throws std::runtime_error naming the
// file when it cannot be read.
std::vector<KeyBytes> script_keys(const std::filesystem::path& script);

}  // namespace vorn2
