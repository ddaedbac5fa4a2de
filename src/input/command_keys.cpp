#include "input/command_keys.h"

#include <array>

#include "display/display_driver.h"
#include "input/keyboard.h"
#include "input/pointer.h"
#include "input/replay.h"
#include "music/music_player.h"
#include "platform/dos.h"
#include "save/saved_games.h"
#include "startup/chapter.h"
#include "startup/engine.h"
#include "story/story_tables.h"
#include "story/zones.h"
#include "text/messages.h"
#include "text/text_cursor.h"

namespace vorn2 {

namespace {

inline constexpr std::uint8_t KEY_ENTER = 0x0D;
inline constexpr std::uint8_t KEY_SPACE = 0x20;
inline constexpr std::uint8_t QUIT_STATUS = 0x1B;
inline constexpr int TEXT_MESSAGE_BASE = 11;
inline constexpr int MESSAGE_SLOT_PROMPT = 11;
inline constexpr int MESSAGE_SLOT_DONE = 10;
inline constexpr std::int16_t PORTRAIT_X = 6;
inline constexpr std::int16_t PORTRAIT_Y = 144;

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
    {0x61, Command::Undo, false, 1, 1},    {0x41, Command::Undo, false, 1, 1},
    {0x72, Command::Replay, false, 1, 1},  {0x52, Command::Replay, false, 1, 1},
    {0x47, Command::Move, true, 0, 0},     {0x49, Command::Move, true, 0, 2},
    {0x4F, Command::Move, true, 2, 0},     {0x51, Command::Move, true, 2, 2},
    {0x4B, Command::Move, true, 1, 0},     {0x4D, Command::Move, true, 1, 2},
    {0x50, Command::Move, true, 2, 1},     {0x48, Command::Move, true, 0, 1},
    {0x1B, Command::Quit, false, 1, 1},    {0x73, Command::Save, false, 1, 1},
    {0x53, Command::Save, false, 1, 1},    {0x3B, Command::Music, true, 1, 1},
    {0x3C, Command::Music, true, 1, 1},    {0x63, Command::Restore, false, 1, 1},
    {0x43, Command::Restore, false, 1, 1},
}};

// current_step and current_etat from the current person's record; with no
// person (or a number outside the table) there is nothing to talk about.
void recompute_talk_position(GameState& g) {
  if (!valid_person(g.current_person)) {
    g.current_step = 0;
    g.current_etat = 0;
    return;
  }
  const PersonRecord p = person_record(g, g.current_person);
  g.current_step = p.step();
  g.current_etat = static_cast<std::int16_t>(p.first_etat() + p.step() - 1);
}

void undo(Engine& e) {
  GameState& g = e.game;
  restore_checkpoint(e);
  g.record_count = 0;
  show_scene(e);
  clear_text_window(e);
  recompute_talk_position(g);
  if (g.current_step != 0) show_picture(e, g.current_person, PORTRAIT_X, PORTRAIT_Y);
  show_message(e, g.last_text + TEXT_MESSAGE_BASE);
  show_picture(e, g.last_picture, g.last_picture_x, g.last_picture_y);
}

void quit(Engine& e) {
  hide_pointer(e);
  set_text_colour(e, 14);
  set_text_cursor(e, 0, 11);
  print_string(e, " Confirmez par O ");
  std::uint8_t answer = wait_input(e);
  if (answer >= 'a' && answer <= 'z') answer = static_cast<std::uint8_t>(answer - 'a' + 'A');
  if (answer == 'O') {
    music_remove(e);
    leave_graphics(e);
    dos_terminate(e.machine, QUIT_STATUS);
  }
  show_pointer(e);
  e.game.shown_picture = 255;
  show_scene(e);
}

void save(Engine& e) {
  GameState& g = e.game;
  g.prompt_active = 1;
  clear_text_window(e);
  show_message(e, MESSAGE_SLOT_PROMPT);
  // A save the disk refused has shown its prompt; "done" would be untrue.
  if (save_game(e) != SaveOutcome::DiskError) {
    clear_text_window(e);
    show_message(e, MESSAGE_SLOT_DONE);
    wait_input(e);
  }
  g.prompt_active = 0;
  clear_text_window(e);
  show_message(e, g.last_text != 0 ? g.last_text + TEXT_MESSAGE_BASE : g.chapter + 1);
}

// Returns 1 when the restored game is of another chapter.
std::uint8_t restore(Engine& e) {
  GameState& g = e.game;
  std::uint8_t switched = 0;
  g.prompt_active = 1;
  clear_text_window(e);
  show_message(e, MESSAGE_SLOT_PROMPT);
  const std::int16_t noted = g.chapter;
  restore_game(e);
  clear_text_window(e);
  show_message(e, MESSAGE_SLOT_DONE);
  wait_input(e);
  clear_text_window(e);
  take_checkpoint(e);
  g.prompt_active = 0;
  show_scene(e);
  if (g.chapter != noted) {
    switched = 1;
    load_chapter(e, true);
  } else if (g.last_text == 0) {
    show_message(e, g.chapter + 1);
  }
  recompute_talk_position(g);
  if (g.current_step != 0) draw_frame(e, g.current_person, PORTRAIT_X, PORTRAIT_Y);
  show_message(e, g.last_text + TEXT_MESSAGE_BASE);
  show_picture(e, g.last_picture, g.last_picture_x, g.last_picture_y);
  return switched;
}

}  // namespace

std::uint8_t wait_for_choice(Engine& e, std::int16_t allow_restore) {
  GameState& g = e.game;
  std::uint8_t chapter_switched = 0;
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
        case Command::Undo: undo(e); break;
        case Command::Replay: start_replay(e); break;
        case Command::Move: move_pointer(e, key.vertical, key.horizontal); break;
        case Command::Quit: quit(e); break;
        case Command::Save: save(e); break;
        case Command::Music:
          if (e.music.music_playing == 0) {
            music_start(e);
          } else {
            music_stop(e);
          }
          break;
        case Command::Restore:
          if (allow_restore == 1 && restore(e) == 1) chapter_switched = 1;
          break;
      }
      break;
    }
    e.input.last_key = code;
  }
}

}  // namespace vorn2
