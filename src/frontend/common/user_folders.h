#pragma once
#include <filesystem>
#include <optional>

namespace vorn2 {

// A folder of the freedesktop base-directory rule: $variable when it names an
// absolute folder, else `under_home` in $HOME; nothing when neither is set.
std::optional<std::filesystem::path> user_folder(const char* variable, const std::filesystem::path& under_home);

}  // namespace vorn2
