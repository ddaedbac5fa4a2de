#include "core/game_state.h"

#include <algorithm>

namespace vorn2 {

void clear_turn_flags(GameState& game) {
  std::fill(game.story_flags, game.story_flags + TURN_FLAG_COUNT, std::uint8_t{0});
}

// Words outside the 2000 of the record read 0 and are never written.
std::uint16_t input_record_word(const GameState& game, int index) {
  if (index < 0 || index >= INPUT_RECORD_WORDS) return 0;
  const std::uint8_t* p = game.input_record + 2 * index;
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void set_input_record_word(GameState& game, int index, std::uint16_t value) {
  if (index < 0 || index >= INPUT_RECORD_WORDS) return;
  std::uint8_t* p = game.input_record + 2 * index;
  p[0] = static_cast<std::uint8_t>(value & 0xFF);
  p[1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace vorn2
