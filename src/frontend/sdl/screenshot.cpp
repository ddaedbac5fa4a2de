/*
 * Works out the paths for screenshots and cached files from the user's environment and finds
 * screenshot names not yet taken. It only builds paths: folders are left to the caller, and a name
 * stays free until its file is written, so asking twice before that can give the same one.
 */
#include "frontend/sdl/screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "frontend/common/user_folders.h"

namespace vorn2 {

namespace {

std::filesystem::path home() {
  const char* home = std::getenv("HOME");
  // An unset or empty HOME means the current directory.
  return home && *home ? std::filesystem::path(home) : std::filesystem::path(".");
}

std::filesystem::path config_home() { return user_folder("XDG_CONFIG_HOME", ".config").value_or(home() / ".config"); }

// XDG_PICTURES_DIR="$HOME/Pictures" or "/absolute/path", as user-dirs.dirs has it.
std::optional<std::filesystem::path> user_pictures_dir() {
  std::ifstream in(config_home() / "user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=\"";
  while (std::getline(in, line)) {
    if (!line.starts_with(key) || !line.ends_with("\"")) continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // The slash after $HOME is skipped too, because joining a path that starts with one would
    // discard the home folder: "$HOME/Pictures" leaves "Pictures", and "$HOME" alone leaves
    // nothing to add.
    if (value.starts_with("$HOME")) return home() / value.substr(value.size() > 5 && value[5] == '/' ? 6 : 5);
    if (value.starts_with("/")) return std::filesystem::path(value);
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path next_screenshot_path(const std::filesystem::path& folder) {
  for (int n = 1;; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "vorn2-shot-%03d.png", n);
    std::filesystem::path path = folder / name;
    // A link there, even one to nothing, is a name taken.
    std::error_code ignored;
    // A status that cannot be read counts as a free name, which also ends the loop.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) return path;
  }
}

std::filesystem::path pictures_folder() { return user_pictures_dir().value_or(home() / "Pictures") / "vorn2"; }

std::filesystem::path screenshot_path(const std::filesystem::path& folder, const std::string& game, std::time_t when) {
  std::string name;
  // The cast keeps UTF-8 bytes above 127 from turning negative where char is signed and being
  // replaced as control characters.
  for (const char c : game) name += (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) ? '-' : c;
  if (name.empty() || name == "." || name == "..") name = "vorn2";
  std::tm parts{};
  localtime_r(&when, &parts);
  char time[32];
  std::strftime(time, sizeof time, " %Y-%m-%d %H-%M-%S", &parts);
  name += time;
  for (int n = 1;; ++n) {
    std::filesystem::path path = folder / (name + (n == 1 ? "" : " " + std::to_string(n)) + ".png");
    // A link there, even one to nothing, is a name taken.
    std::error_code ignored;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) return path;
  }
}

std::filesystem::path cache_folder() {
  return user_folder("XDG_CACHE_HOME", ".cache").value_or(home() / ".cache") / "vorn2";
}

}  // namespace vorn2
