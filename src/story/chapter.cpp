/*
 * Loads the media and story data of the chapter already set in the game state, and ends the
 * program after the last picture.
 */
#include "story/chapter.h"

#include "core/engine.h"
#include "display/display_driver.h"
#include "input/keyboard.h"
#include "input/pointer.h"
#include "music/music_player.h"
#include "picture/pictures.h"
#include "platform/dos.h"
#include "text/story_data.h"

namespace vorn2 {

namespace {
// The program's exit status after the last picture and Esc.
inline constexpr std::uint8_t END_OF_GAME_STATUS = 0;
}  // namespace

void load_chapter(Engine& e, bool keep_persons) {
  // Callers passing false leave this at 0, so main_loop takes a fresh checkpoint for the new
  // chapter.
  e.game.chapter_reloaded = keep_persons ? 1 : 0;
  load_chapter_media(e);
  load_story_data(e);
}

void end_game(Engine& e) {
  hide_pointer(e);
  while (wait_input(e) != KEY_ESCAPE) {
  }
  // Music and graphics are undone first, since dos_terminate does not come back.
  music_remove(e);
  leave_graphics(e);
  dos_terminate(e.machine, END_OF_GAME_STATUS);
}

}  // namespace vorn2
