/*
 * Finds the demo game, the engine and the user's save folders. The first two are looked up from
 * the running program's own folder, so the working directory matters only when that folder cannot
 * be read.
 */
#include "frontend/launcher/folders.h"

#include "frontend/common/game_folder.h"
#include "frontend/common/user_folders.h"

namespace vorn2 {

std::filesystem::path own_folder() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path(".") : self.parent_path();
}

std::optional<std::filesystem::path> bundled_game() {
  const std::filesystem::path here = own_folder();
  // The installed place is tried first, so it wins when both exist.
  for (const auto& candidate : {here / VORN2_INSTALLED_DEMO, here / ".." / "games" / "demo"}) {
    if (std::filesystem::is_directory(candidate)) return candidate.lexically_normal();
  }
  return std::nullopt;
}

std::filesystem::path engine_program() {
  const std::filesystem::path here = own_folder();
  const std::filesystem::path beside = here / "vorn2";
  std::error_code ec;
  if (std::filesystem::exists(beside, ec)) return beside;
  // This path is returned without a check that it exists.
  return (here / VORN2_INSTALLED_ENGINE).lexically_normal();
}

std::filesystem::path user_data_folder() {
  return user_folder("XDG_DATA_HOME", ".local/share").value_or(".") / "vorn2";
}

std::filesystem::path default_save_folder(const std::filesystem::path& game) {
  const std::filesystem::path base = user_data_folder();
  const std::filesystem::path folder = base / save_folder_name(game);
  std::error_code ec;
  const std::filesystem::path earlier = base / std::filesystem::weakly_canonical(game, ec).filename();
  // Copying only while the new folder is absent keeps older saves from overwriting newer ones.
  // With no earlier folder nothing is created, and the path may not exist yet.
  if (!std::filesystem::exists(folder, ec) && std::filesystem::is_directory(earlier, ec)) {
    std::filesystem::create_directories(folder, ec);
    std::filesystem::copy(earlier, folder, std::filesystem::copy_options::recursive, ec);
  }
  return folder;
}

}  // namespace vorn2
