#include "frontend/common/file_report.h"

namespace vorn2 {

std::string file_failure(const MachineConfig& config, std::string_view name, FileAccess access) {
  const std::string file(name);
  if (access == FileAccess::Create) return "cannot create " + file + " in " + config.save_folder.string();
  // Reads look in the save folder first, then each game source.
  std::string where = config.save_folder.string();
  if (config.game_sources.empty()) where += " or " + config.game_folder.string();
  for (std::size_t i = 0; i < config.game_sources.size(); ++i) {
    where += (i + 1 == config.game_sources.size() ? " or " : ", ") + config.game_sources[i]->where().string();
  }
  return "cannot find " + file + " in " + where;
}

}  // namespace vorn2
