#pragma once
#include <array>

namespace vorn2 {

inline constexpr std::size_t SLOT_DIGIT_POSITION = 4;

// The saved games' own variables.
struct SaveState {
  // "vorn0" and its terminating zero; the last character is the slot digit,
  // rewritten by every save and restore.
  std::array<char, 6> save_file_name{'v', 'o', 'r', 'n', '0', '\0'};
};

}  // namespace vorn2
