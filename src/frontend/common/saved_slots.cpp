/*
 * Reads the saved games of a folder and describes them as text. saved_slots loads the slot files
 * whole, slot_line decodes one of them, and saves_list joins the two. A file of the wrong size is
 * still kept and gets a line saying so.
 */
#include "frontend/common/saved_slots.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>

#include "core/save_state.h"
#include "core/story_records.h"
#include "core/story_tables.h"

namespace vorn2 {

std::vector<SavedSlot> saved_slots(const std::filesystem::path& folder) {
  std::vector<SavedSlot> slots;
  for (int digit = 0; digit < SLOT_COUNT; ++digit) {
    const std::filesystem::path file = folder / slot_file_name(digit);
    std::error_code ec;
    // The error_code form keeps a missing folder from throwing. Skipped digits leave gaps, so an
    // index into the result is not the slot's digit.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    SavedSlot slot{digit, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, {}};
    slot.written = std::filesystem::last_write_time(file, ec);
    slots.push_back(std::move(slot));
  }
  return slots;
}

namespace {

std::string local_time(std::filesystem::file_time_type written) {
  // The file clock may have another epoch than the system clock, so the time is converted before
  // it becomes a time_t.
  const std::time_t t = std::chrono::system_clock::to_time_t(
      std::chrono::file_clock::to_sys(std::chrono::time_point_cast<std::chrono::file_clock::duration>(written)));
  std::tm parts{};
  localtime_r(&t, &parts);
  char text[32];
  return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts) ? text : "?";
}

}  // namespace

std::string slot_line(const SavedSlot& slot) {
  const std::string head = "slot " + std::to_string(slot.digit) + ": ";
  // The reads at fixed offsets below depend on this size check.
  if (slot.bytes.size() != SAVED_GAME_BYTES) {
    return head + "not a saved game (" + std::to_string(slot.bytes.size()) + " bytes)";
  }
  const std::uint8_t* b = slot.bytes.data();
  // Low byte first: bytes 2 and 0 are chapter 2, shown as chapter 3.
  const int chapter = b[SAVED_CHAPTER_OFFSET] | b[SAVED_CHAPTER_OFFSET + 1] << 8;
  int met = 0;
  for (int p = 0; p < PERSON_COUNT; ++p) {
    if (PersonRecord{{b + SAVED_PERSON_TABLE_OFFSET + p * PERSON_SIZE}}.met() != 0) ++met;
  }
  return head + "chapter " + std::to_string(chapter + 1) + ", " + std::to_string(met) +
         (met == 1 ? " person met" : " persons met") + ", saved " + local_time(slot.written);
}

std::vector<std::string> saves_list(const std::filesystem::path& folder) {
  std::vector<std::string> lines;
  for (const SavedSlot& slot : saved_slots(folder)) lines.push_back(slot_line(slot));
  // Gives the caller at least one line to print.
  if (lines.empty()) lines.push_back("no saved games in " + folder.string());
  return lines;
}

}  // namespace vorn2
