#include "commands/command_keys.h"

#include <array>

#include "commands/command_screens.h"
#include "commands/replay.h"
#include "core/engine.h"
#include "input/keyboard.h"
#include "input/pointer.h"
#include "music/music_player.h"

namespace vorn2 {

namespace {

inline constexpr std::uint8_t KEY_ENTER = 0x0D;
inline constexpr std::uint8_t KEY_SPACE = 0x20;

enum class Command { Undo, Replay, Move, Quit, Save, Music, Restore };

struct CommandKey {
  std::uint8_t code;
  Command command;
  bool needs_prefix;        // counts only right after the extended-key prefix
  std::uint8_t vertical;    // for moves: 0 up, 2 down, 1 none
  std::uint8_t horizontal;  // for moves: 0 left, 2 right, 1 none
};

// Looked up in this order; letters match on the code alone.
constexpr std::array<CommandKey, 19> COMMAND_KEYS{{
    {'a', Command::Undo, false, 1, 1},     {'A', Command::Undo, false, 1, 1},
    {'r', Command::Replay, false, 1, 1},   {'R', Command::Replay, false, 1, 1},
    {0x47, Command::Move, true, 0, 0},     {0x49, Command::Move, true, 0, 2},
    {0x4F, Command::Move, true, 2, 0},     {0x51, Command::Move, true, 2, 2},
    {0x4B, Command::Move, true, 1, 0},     {0x4D, Command::Move, true, 1, 2},
    {0x50, Command::Move, true, 2, 1},     {0x48, Command::Move, true, 0, 1},
    {0x1B, Command::Quit, false, 1, 1},    {'s', Command::Save, false, 1, 1},
    {'S', Command::Save, false, 1, 1},     {0x3B, Command::Music, true, 1, 1},
    {0x3C, Command::Music, true, 1, 1},    {'c', Command::Restore, false, 1, 1},
    {'C', Command::Restore, false, 1, 1},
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
