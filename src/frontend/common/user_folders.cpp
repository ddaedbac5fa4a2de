/*
 * Finds a per-user folder from the environment, read anew at each call.
 */
#include "frontend/common/user_folders.h"

#include <cstdlib>

namespace vorn2 {

std::optional<std::filesystem::path> user_folder(const char* variable, const std::filesystem::path& under_home) {
  // A relative or empty value counts as unset and falls through to HOME.
  if (const char* xdg = std::getenv(variable); xdg && std::filesystem::path(xdg).is_absolute()) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / under_home;
  return std::nullopt;
}

}  // namespace vorn2
