#pragma once
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace vorn2 {

// A saved game's file in the save folder, as it stands there.
struct SavedSlot {
  int digit = 0;
  std::vector<std::uint8_t> bytes;
  std::time_t written = 0;
};

// The slots of `folder` that hold a file, by digit.
std::vector<SavedSlot> saved_slots(const std::filesystem::path& folder);

// One line for a slot: its digit, the chapter (counted from 1, as the game's
// headings count), the persons met and when the file was written.
std::string slot_line(const SavedSlot& slot);

// The lines that list the saved games of `folder`, or say there are none.
std::vector<std::string> saves_list(const std::filesystem::path& folder);

}  // namespace vorn2
