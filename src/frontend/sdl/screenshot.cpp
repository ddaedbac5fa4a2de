#include "frontend/sdl/screenshot.h"

#include <cstdio>
#include <string>

namespace vorn2 {

std::filesystem::path next_screenshot_path(const std::filesystem::path& folder) {
  for (int n = 1;; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "vorn2-shot-%03d.png", n);
    std::filesystem::path path = folder / name;
    // A link there, even one to nothing, is a name taken.
    std::error_code ignored;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) return path;
  }
}

}  // namespace vorn2
