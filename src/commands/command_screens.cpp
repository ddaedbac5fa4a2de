#include "commands/command_screens.h"

#include "core/engine.h"
#include "core/story_tables.h"
#include "display/display_driver.h"
#include "display/text_cursor.h"
#include "input/keyboard.h"
#include "input/pointer.h"
#include "music/music_player.h"
#include "platform/dos.h"
#include "save/saved_games.h"
#include "story/chapter.h"
#include "story/pictures_on_screen.h"
#include "story/story_rules.h"
#include "text/messages.h"

namespace vorn2 {

namespace {

inline constexpr std::uint8_t QUIT_STATUS = 0x1B;
inline constexpr int MESSAGE_SLOT_DONE = 10;

// current_step and current_etat from the current person's record; with no
// person (or a number outside the table) there is nothing to talk about.
void recompute_talk_position(GameState& g) {
  if (!valid_person(g.current_person)) {
    g.current_step = 0;
    g.current_etat = 0;
    return;
  }
  follow_person(g, g.current_person);
}

}  // namespace

void undo_to_checkpoint(Engine& e) {
  GameState& g = e.game;
  restore_checkpoint(e);
  // The record holds choices made since the checkpoint, so going back there leaves nothing to
  // replay.
  g.record_count = 0;
  show_scene(e);
  clear_text_window(e);
  recompute_talk_position(g);
  if (g.current_step != 0) show_picture(e, g.current_person, PORTRAIT_X, PORTRAIT_Y);
  show_message(e, g.last_text + TEXT_MESSAGE_BASE);
  show_picture(e, g.last_picture, g.last_picture_x, g.last_picture_y);
}

void quit_prompt(Engine& e) {
  hide_pointer(e);
  set_text_colour(e, 14);
  set_text_cursor(e, 0, 11);
  print_string(e, " Confirmez par O ");
  std::uint8_t answer = wait_input(e);
  // Folds lower case to upper, so 'o' and 'O' both confirm.
  if (answer >= 'a' && answer <= 'z') answer = static_cast<std::uint8_t>(answer - 'a' + 'A');
  if (answer == 'O') {
    music_remove(e);
    leave_graphics(e);
    dos_terminate(e.machine, QUIT_STATUS);
  }
  show_pointer(e);
  // 255 lies beyond the last picture number, 61, so it matches no picture.
  e.game.shown_picture = 255;
  show_scene(e);
}

void save_prompt(Engine& e) {
  GameState& g = e.game;
  g.prompt_active = 1;
  clear_text_window(e);
  show_message(e, PROMPT_MESSAGE);
  // A save the disk refused has shown its prompt; "done" would be untrue.
  if (save_game(e) != SaveOutcome::DiskError) {
    clear_text_window(e);
    show_message(e, MESSAGE_SLOT_DONE);
    wait_input(e);
  }
  g.prompt_active = 0;
  clear_text_window(e);
  // With no last text the chapter's own message returns: chapter 2 shows message 3.
  show_message(e, g.last_text != 0 ? g.last_text + TEXT_MESSAGE_BASE : g.chapter + 1);
}

bool restore_prompt(Engine& e) {
  GameState& g = e.game;
  bool switched = false;
  g.prompt_active = 1;
  clear_text_window(e);
  show_message(e, PROMPT_MESSAGE);
  const std::int16_t noted = g.chapter;
  // A slot that cannot be opened, or holds no game, has shown its prompt and
  // changed nothing: no "done" and no checkpoint.
  if (restore_game(e) == SaveOutcome::DiskError) {
    g.prompt_active = 0;
    clear_text_window(e);
    show_message(e, g.last_text != 0 ? g.last_text + TEXT_MESSAGE_BASE : g.chapter + 1);
    return false;
  }
  clear_text_window(e);
  show_message(e, MESSAGE_SLOT_DONE);
  wait_input(e);
  clear_text_window(e);
  take_checkpoint(e);
  g.prompt_active = 0;
  show_scene(e);
  if (g.chapter != noted) {
    switched = true;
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

}  // namespace vorn2
