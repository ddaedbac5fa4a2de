#include "frontend/common/saved_slots.h"

#include <sys/stat.h>

#include <optional>

#include "game/game.h"
#include "platform/dos_names.h"
#include "platform/file_read.h"

namespace vorn2 {

// A slot's file is found as the game finds it, in any case, and read no
// further than a saved game's size and one byte, enough to tell it is longer.
std::vector<SavedSlot> saved_slots(const std::filesystem::path& folder) {
  std::vector<SavedSlot> slots;
  for (int digit = 0; digit < SLOT_COUNT; ++digit) {
    const auto file = find_dos_file(folder, saved_game_file(digit));
    if (!file) continue;
    FileRead read = read_regular_file(*file, saved_game_size() + 1);
    if (!read.read) continue;
    SavedSlot slot{digit, std::move(read.bytes)};
    // The file's time as POSIX has it: the page's C++ library has no file clock to convert.
    struct stat status {};
    if (::stat(file->c_str(), &status) == 0) slot.written = status.st_mtime;
    slots.push_back(std::move(slot));
  }
  return slots;
}

namespace {

std::string local_time(std::time_t written) {
  std::tm parts{};
  localtime_r(&written, &parts);
  char text[32];
  return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts) ? text : "?";
}

}  // namespace

std::string slot_line(const SavedSlot& slot) {
  const std::string head = "slot " + std::to_string(slot.digit) + ": ";
  const std::optional<SavedGameSummary> game = saved_game_summary(slot.bytes);
  if (!game) return head + "not a saved game (" + *saved_game_fault(slot.bytes) + ")";
  const int met = game->persons_met;
  return head + "chapter " + std::to_string(game->chapter) + ", " + std::to_string(met) +
         (met == 1 ? " person met" : " persons met") + ", saved " + local_time(slot.written);
}

std::vector<std::string> saves_list(const std::filesystem::path& folder) {
  std::vector<std::string> lines;
  for (const SavedSlot& slot : saved_slots(folder)) lines.push_back(slot_line(slot));
  if (lines.empty()) lines.push_back("no saved games in " + folder.string());
  return lines;
}

}  // namespace vorn2
