#pragma once
#include <array>
#include <cstdint>

#include "core/story_tables.h"

namespace vorn2 {

inline constexpr std::size_t SLOT_DIGIT_POSITION = 4;

// The saved games' own variables.
struct SaveState {
  // "vorn0" and its terminating zero; the last character is the slot digit,
  // rewritten by every save and restore.
  std::array<char, 6> save_file_name{'v', 'o', 'r', 'n', '0', '\0'};
  // The Person table of the last checkpoint, and whether this run wrote it
  // whole to the person file. Undo reads the file only then; otherwise the
  // file is another run's or missing, and this copy stands in for it.
  std::array<std::uint8_t, PERSON_TABLE_BYTES> checkpoint_persons{};
  bool person_file_written = false;
};

}  // namespace vorn2
