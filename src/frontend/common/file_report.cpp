#include "frontend/common/file_report.h"

#include "platform/dos_names.h"

namespace vorn2 {

std::string file_failure(const Machine& machine, std::string_view name, FileAccess access) {
  const std::string file(name);
  const std::string saves = machine.config.save_folder.string();
  if (access == FileAccess::Create) return "cannot create " + file + " in " + saves;
  // Reads look in the save folder first, then each game source; a file found
  // there that would not open is unreadable, not missing.
  if (const auto found = find_dos_file(machine.config.save_folder, name)) return "cannot read " + found->string();
  std::string where = saves;
  const auto& sources = machine.game_sources;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (const auto found = sources[i]->find(name); found && found->path) return "cannot read " + found->path->string();
    where += (i + 1 == sources.size() ? " or " : ", ") + sources[i]->where().string();
  }
  return "cannot find " + file + " in " + where;
}

}  // namespace vorn2
