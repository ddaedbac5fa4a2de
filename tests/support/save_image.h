#pragma once
#include <cstdint>
#include <vector>

#include "core/game_state.h"
#include "core/story_tables.h"

namespace vorn2::test {

// The saved-game file as its layout gives it, made from the state by hand.
inline std::vector<unsigned char> saved_game_image(const GameState& g) {
  std::vector<unsigned char> b;
  auto word = [&b](std::int16_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
  };
  word(g.last_picture);
  word(g.last_picture_x);
  word(g.last_picture_y);
  word(g.last_text);
  b.insert(b.end(), g.story_flags, g.story_flags + FLAG_COUNT);
  b.push_back(g.persons_met);
  word(g.chapter);
  b.push_back(g.current_person);
  b.insert(b.end(), g.person_table, g.person_table + PERSON_TABLE_BYTES);
  return b;
}

}  // namespace vorn2::test
