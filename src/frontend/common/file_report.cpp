#include "frontend/common/file_report.h"

#include "platform/dos_names.h"

namespace vorn2 {

std::string file_failure(const MachineConfig& config, std::string_view name, FileAccess access) {
  const std::string file(name);
  if (access == FileAccess::Create) return "cannot create " + file + " in " + config.save_folder.string();
  // Reads look in the save folder first, then the game folder; a file found
  // there that would not open is unreadable, not missing.
  for (const auto& folder : {config.save_folder, config.game_folder}) {
    if (const auto found = find_dos_file(folder, name)) return "cannot read " + found->string();
  }
  return "cannot find " + file + " in " + config.save_folder.string() + " or " + config.game_folder.string();
}

}  // namespace vorn2
