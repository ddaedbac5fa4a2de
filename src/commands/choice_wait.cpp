#include "commands/choice_wait.h"

#include <array>

#include "commands/command_screens.h"
#include "commands/replay.h"
#include "core/engine.h"
#include "input/keyboard.h"
#include "input/pointer.h"
#include "music/music_player.h"

namespace vorn2 {

namespace {

enum class Command { Undo, Replay, Move, Quit, Save, Music, Restore };

struct CommandKey {
  std::uint8_t code;
  Command command;
  bool needs_prefix;    // counts only right after the extended-key prefix
  AxisStep vertical;    // for moves
  AxisStep horizontal;  // for moves
};

constexpr AxisStep BACK = AxisStep::TowardsStart;  // up or left
constexpr AxisStep STAY = AxisStep::None;
constexpr AxisStep FORWARD = AxisStep::TowardsEnd;  // down or right

// Looked up in this order; letters match on the code alone.
constexpr std::array<CommandKey, 19> COMMAND_KEYS{{
    {'a', Command::Undo, false, STAY, STAY},         {'A', Command::Undo, false, STAY, STAY},
    {'r', Command::Replay, false, STAY, STAY},       {'R', Command::Replay, false, STAY, STAY},
    {SCAN_HOME, Command::Move, true, BACK, BACK},    {SCAN_PAGE_UP, Command::Move, true, BACK, FORWARD},
    {SCAN_END, Command::Move, true, FORWARD, BACK},  {SCAN_PAGE_DOWN, Command::Move, true, FORWARD, FORWARD},
    {SCAN_LEFT, Command::Move, true, STAY, BACK},    {SCAN_RIGHT, Command::Move, true, STAY, FORWARD},
    {SCAN_DOWN, Command::Move, true, FORWARD, STAY}, {SCAN_UP, Command::Move, true, BACK, STAY},
    {KEY_ESCAPE, Command::Quit, false, STAY, STAY},  {'s', Command::Save, false, STAY, STAY},
    {'S', Command::Save, false, STAY, STAY},         {SCAN_F1, Command::Music, true, STAY, STAY},
    {SCAN_F2, Command::Music, true, STAY, STAY},     {'c', Command::Restore, false, STAY, STAY},
    {'C', Command::Restore, false, STAY, STAY},
}};

}  // namespace

bool wait_for_choice(Engine& e, bool allow_restore) {
  GameState& g = e.game;
  bool chapter_switched = false;
  flush_keyboard(e);
  std::uint8_t code = 1;
  for (;;) {
    if (code == KEY_ENTER || code == KEY_SPACE || g.replay_active != 0) {
      if (g.replay_active == 0) {
        record_choice(e);
        return chapter_switched;
      }
      if (g.replay_index < g.record_count) {
        hand_out_recorded_choice(e);
        return chapter_switched;
      }
      // Nothing left to hand out (a chapter change during the replay took a
      // checkpoint and emptied the record): the replay ends and the player
      // chooses. The new chapter's presentation has shown the pointer already;
      // painting it again would keep its own image as the cell under it.
      g.replay_active = 0;
      if (e.display.pointer_shown == 0) show_pointer(e);
    }
    code = wait_input(e);
    for (const CommandKey& key : COMMAND_KEYS) {
      if (key.code != code) continue;
      if (key.needs_prefix && e.input.last_key != 0) break;
      switch (key.command) {
        case Command::Undo: undo_to_checkpoint(e); break;
        case Command::Replay: start_replay(e); break;
        case Command::Move: move_pointer(e, key.vertical, key.horizontal); break;
        case Command::Quit: quit_prompt(e); break;
        case Command::Save: save_prompt(e); break;
        case Command::Music:
          if (e.music.music_playing == 0) {
            music_start(e);
          } else {
            music_stop(e);
          }
          break;
        case Command::Restore:
          if (allow_restore && restore_prompt(e)) chapter_switched = true;
          break;
      }
      break;
    }
    e.input.last_key = code;
  }
}

}  // namespace vorn2
