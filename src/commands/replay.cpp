/*
 * Records the player's choices as pointer cells and plays them back from the last checkpoint.
 * start_replay only rewinds and raises replay_active; wait_for_choice then calls
 * hand_out_recorded_choice once per choice until replay_index reaches record_count. Each choice
 * takes two words, row then column, so both counters move in steps of two.
 */
#include "commands/replay.h"

#include <algorithm>

#include "core/engine.h"
#include "display/display_driver.h"
#include "input/keyboard.h"
#include "input/pointer.h"
#include "save/saved_games.h"
#include "story/chapter.h"

namespace vorn2 {

namespace {
inline constexpr std::int16_t PAUSE_STEP = 100;
inline constexpr std::int16_t PAUSE_LONGEST = 20000;
inline constexpr std::int16_t PAUSE_SHORTEST = 10;
}  // namespace

void start_replay(Engine& e) {
  GameState& g = e.game;
  if (g.record_count == 0) return;
  const std::int16_t noted = g.chapter;
  restore_checkpoint(e);
  if (g.chapter != noted) {
    load_chapter(e, false);
    restore_checkpoint(e);  // the load refilled the story tables, Person included
  }
  show_scene(e);
  g.replay_active = 1;
  g.replay_index = 0;
  hide_pointer(e);
}

void record_choice(Engine& e) {
  GameState& g = e.game;
  // The last pair accepted starts at word 1996 and brings the count to 1998; later choices still
  // count but go unrecorded.
  e.input.choice_recorded = g.record_count < RECORD_LIMIT;
  if (!e.input.choice_recorded) return;
  set_input_record_word(g, g.record_count, static_cast<std::uint16_t>(g.pointer_row));
  set_input_record_word(g, g.record_count + 1, static_cast<std::uint16_t>(g.pointer_column));
  g.record_count = static_cast<std::int16_t>(g.record_count + 2);
}

void hand_out_recorded_choice(Engine& e) {
  GameState& g = e.game;
  // A replayed choice appends nothing, so the main loop has no pair to take back.
  e.input.choice_recorded = false;
  home_pointer(e);
  for (int blink = 0; blink < 3; ++blink) {
    hide_pointer(e);
    replay_pause(e);
    show_pointer(e);
    replay_pause(e);
  }
  hide_pointer(e);
  g.pointer_row = static_cast<std::int16_t>(input_record_word(g, g.replay_index));
  g.pointer_column = static_cast<std::int16_t>(input_record_word(g, g.replay_index + 1));
  g.replay_index = static_cast<std::int16_t>(g.replay_index + 2);
  // After the last pair the player has control again and needs the pointer; between pairs it stays
  // hidden.
  if (g.replay_index == g.record_count) {
    g.replay_active = 0;
    show_pointer(e);
  }
}

void replay_pause(Engine& e) {
  std::int16_t& length = e.input.replay_pause_length;
  int polls = 0;
  std::uint8_t previous = 1;
  for (;;) {
    ++polls;
    const std::uint8_t code = poll_input(e);
    if (code != NO_INPUT) {
      // Escape cuts short this pause alone; the replay goes on.
      if (code == KEY_ESCAPE) return;
      // An arrow counts only right after a 0 code, the extended-key prefix. The new length applies
      // at once, to this pause and later ones: 19950 becomes 20000, not 20050.
      if (previous == 0 && code == SCAN_LEFT) length = std::min<std::int16_t>(length + PAUSE_STEP, PAUSE_LONGEST);
      if (previous == 0 && code == SCAN_RIGHT) length = std::max<std::int16_t>(length - PAUSE_STEP, PAUSE_SHORTEST);
      previous = code;
    }
    if (polls >= length) return;
  }
}

}  // namespace vorn2
