#include "frontend/common/file_report.h"

namespace vorn2 {

std::string file_failure(const Machine& machine, std::string_view name, FileAccess access) {
  const std::string file(name);
  const std::string saves = machine.config.save_folder.string();
  if (access == FileAccess::Create) return "cannot create " + file + " in " + saves;
  std::string where = saves;
  const auto& sources = machine.game_sources;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    where += (i + 1 == sources.size() ? " or " : ", ") + sources[i]->where().string();
  }
  return "cannot find " + file + " in " + where;
}

}  // namespace vorn2
