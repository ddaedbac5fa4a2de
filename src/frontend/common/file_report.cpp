#include "frontend/common/file_report.h"

namespace vorn2 {

std::string file_failure(const MachineConfig& config, std::string_view name, FileAccess access) {
  const std::string file(name);
  if (access == FileAccess::Create) return "cannot create " + file + " in " + config.save_folder.string();
  // Reads look in the save folder first, then the game folder.
  return "cannot find " + file + " in " + config.save_folder.string() + " or " + config.game_folder.string();
}

}  // namespace vorn2
