#include "core/game_state.h"

#include <algorithm>

#include "core/little_endian.h"

namespace vorn2 {

void clear_turn_flags(GameState& game) {
  std::fill(game.story_flags, game.story_flags + TURN_FLAG_COUNT, std::uint8_t{0});
}

// Words outside the 2000 of the record read 0 and are never written.
std::uint16_t input_record_word(const GameState& game, int index) {
  if (index < 0 || index >= INPUT_RECORD_WORDS) return 0;
  return static_cast<std::uint16_t>(read_le16(game.input_record + 2 * index));
}

void set_input_record_word(GameState& game, int index, std::uint16_t value) {
  if (index < 0 || index >= INPUT_RECORD_WORDS) return;
  write_le16(game.input_record + 2 * index, value);
}

}  // namespace vorn2
