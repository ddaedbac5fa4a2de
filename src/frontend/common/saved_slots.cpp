/*
 * Reads the files of a save folder into memory and puts them into words. saved_slots() gathers
 * bytes and times, slot_line() parses one slot's bytes into a line, and saves_list() runs the one
 * over the results of the other.
 */
#include "frontend/common/saved_slots.h"

#include <sys/stat.h>

#include <optional>

#include "game/game.h"
#include "platform/file_bytes.h"

namespace vorn2 {

std::vector<SavedSlot> saved_slots(const std::filesystem::path& folder) {
  std::vector<SavedSlot> slots;
  for (int digit = 0; digit < SLOT_COUNT; ++digit) {
    const std::filesystem::path file = folder / saved_game_file(digit);
    std::error_code ec;
    // With `ec` a missing folder counts as no file instead of throwing. Digits without a readable
    // file are left out, so the result may be shorter than SLOT_COUNT and an index in it is not a
    // digit: files 2 and 7 alone come back at 0 and 1.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::optional<std::vector<std::uint8_t>> bytes = read_file_bytes(file);
    if (!bytes) continue;
    SavedSlot slot{digit, std::move(*bytes)};
    // The file's time as POSIX has it: the page's C++ library has no file clock to convert.
    struct stat status {};
    // When stat fails the slot is still listed, with `written` at 0.
    if (::stat(file.c_str(), &status) == 0) slot.written = status.st_mtime;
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
  if (!game) return head + "not a saved game (" + std::to_string(slot.bytes.size()) + " bytes)";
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
