#pragma once
#include <cstdint>

#include "platform/machine.h"

namespace vorn2 {

struct MusicState {
  std::int16_t music_playing = 0;
  std::uint16_t music_position = 0;
  std::uint16_t music_countdown = 0;
  std::uint8_t music_duration = 0;
  std::uint8_t music_tempo = 0;
  std::int16_t music_octave_base = 0;
  FarProc saved_tick_vector{};
  std::uint16_t music_block = 0;  // segment
  // Tune bytes the last music_load read; the player starts again from the
  // first byte when its position reaches this.
  std::uint16_t music_length = 0;
};

}  // namespace vorn2
