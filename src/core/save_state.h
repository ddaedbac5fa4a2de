#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "core/data_file_names.h"
#include "core/story_tables.h"

namespace vorn2 {

inline constexpr std::size_t SLOT_DIGIT_POSITION = digit_position(SAVED_GAME_FILE);
// A saved game's file: four words, the flags, persons_met, the chapter word,
// current_person, the person table.
inline constexpr int SAVED_GAME_BYTES = 348;
inline constexpr int SAVED_PERSONS_MET_OFFSET = 264;
inline constexpr int SAVED_CHAPTER_OFFSET = 265;
inline constexpr int SAVED_PERSON_TABLE_OFFSET = 268;

// The saved games' own variables.
struct SaveState {
  // "vorn0" and its terminating zero; the last character is the slot digit,
  // rewritten by every save and restore.
  std::array<char, SAVED_GAME_FILE.size() + 1> save_file_name = [] {
    std::array<char, SAVED_GAME_FILE.size() + 1> name{};
    std::copy(SAVED_GAME_FILE.begin(), SAVED_GAME_FILE.end(), name.begin());
    return name;
  }();
  // The Person table of the last checkpoint, and whether this run wrote it
  // whole to the person file. Undo takes the file only then, and only while
  // it holds this copy; otherwise the file is another run's or missing, and
  // this copy stands in for it.
  std::array<std::uint8_t, PERSON_TABLE_BYTES> checkpoint_persons{};
  bool person_file_written = false;
};

// The name of the file of slot `digit` (0-9) in the save folder.
inline std::string slot_file_name(int digit) { return with_digit(SAVED_GAME_FILE, digit); }

}  // namespace vorn2
