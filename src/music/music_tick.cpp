#include "core/engine.h"
#include "music/music_player.h"
#include "platform/memory.h"

namespace vorn2 {

namespace {

constexpr std::uint8_t OCTAVE_CODE = 0x80;
constexpr std::uint8_t TEMPO_CODE = 0xA0;
constexpr std::uint8_t NOTE_CODE = 0xC0;
constexpr std::uint8_t WAIT_CODE = 0xE0;

// Codes 89h..9Fh lie past OCTAVE_BASES: they select the lowest octave, as
// the defined codes with base 0 do.
std::int16_t octave_base(std::uint8_t code) {
  const unsigned index = code & 0x1F;
  return index < OCTAVE_BASES.size() ? static_cast<std::int16_t>(OCTAVE_BASES[index]) : 0;
}

void play_note(Engine& e, std::uint8_t code) {
  MusicState& m = e.music;
  const unsigned n = code & 0x0F;
  if (n == 0) {
    speaker_off(e);
  } else {
    speaker_tone(e, NOTE_DIVISORS[static_cast<unsigned>(m.music_octave_base) + n - 1]);
  }
  m.music_countdown = static_cast<std::uint16_t>(m.music_duration * m.music_tempo + MUSIC_TICK_BUDGET);
}

}  // namespace

// Two guards beyond the byte code: a position at or past the bytes loaded
// reads as TUNE_LOOP, so a tune without one starts again from its first byte;
// and a second TUNE_LOOP within one tick means a whole pass of the tune held
// neither a note nor a wait, which would loop without end, so the player stops.
void music_tick(Engine& e) {
  MusicState& m = e.music;
  if (m.music_playing != 1) return;
  const std::uint8_t* tune = conventional(e.machine, m.music_block, MUSIC_BLOCK_PARAGRAPHS * 16);
  bool looped = false;
  for (;;) {
    // A budget of 40 steps, each taking 1 off the countdown: the next item is
    // read only when the countdown reaches 0 within it (16-bit, so 0 wraps).
    if (m.music_countdown == 0 || m.music_countdown > MUSIC_TICK_BUDGET) {
      m.music_countdown = static_cast<std::uint16_t>(m.music_countdown - MUSIC_TICK_BUDGET);
      return;
    }
    m.music_countdown = 0;
    const std::uint8_t item = m.music_position < m.music_length ? tune[m.music_position] : TUNE_LOOP;
    ++m.music_position;
    if (item == TUNE_LOOP) {
      if (looped) {
        music_stop(e);
        return;
      }
      looped = true;
      m.music_position = 0;
    } else if (item < OCTAVE_CODE) {
      m.music_duration = item;
    } else if (item < TEMPO_CODE) {
      m.music_octave_base = octave_base(item);
    } else if (item < NOTE_CODE) {
      m.music_tempo = item & 0x1F;
    } else if (item < WAIT_CODE) {
      play_note(e, item);
      return;
    } else {
      m.music_countdown = 1;  // the next item is read at the first step of the next tick
      return;
    }
    m.music_countdown = 1;  // settings and TUNE_LOOP take no time: a fresh budget
  }
}

}  // namespace vorn2
