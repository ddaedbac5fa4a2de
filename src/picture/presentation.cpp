/*
 * Shows the title screen or a chapter's opening screen, and loads the chapter's texts, pictures
 * and tune. Every picture passes through the same picture_file_buffer and picture_block, so each
 * must be used before the next replaces it.
 */
#include "core/engine.h"
#include "display/display_driver.h"
#include "display/screen.h"
#include "files/data_files.h"
#include "input/pointer.h"
#include "music/music_player.h"
#include "picture/pictures.h"
#include "text/messages.h"

namespace vorn2 {

namespace {
constexpr auto PANEL_ROW = static_cast<std::uint16_t>(SCENE_ROWS);
}  // namespace

void show_presentation(Engine& e) {
  hide_pointer(e);
  select_colour_table(e);
  load_picture_file(e, std::string(PRESENTATION_FILE));
  decode_frame(e, FRAME_INDEX_BYTES);  // the scene, 320 x 144
  prepare_scene(e);
  // Overwrites the scene in picture_block and sets frame_width and frame_height to the panel's, or
  // 0 if it is rejected.
  decode_frame(e, frame_offset(e, 2));  // the panel
  show_scene(e);
  show_picture_rect(e, 0, PANEL_ROW, static_cast<std::uint16_t>(e.picture.frame_width),
                    static_cast<std::uint16_t>(e.picture.frame_height));
  home_pointer(e);
}

void load_chapter_media(Engine& e) {
  const bool was_playing = e.music.music_playing == 1;
  music_stop(e);
  show_presentation(e);
  show_message(e, e.game.chapter + 1);
  load_chapter_texts(e);
  // Replaces the presentation file in picture_file_buffer, so show_presentation must have finished
  // decoding.
  load_picture_file(e, std::string(PICTURES_FILE));
  music_load(e);
  // Chapter 0 starts its tune even from silence; others only if music was playing on entry.
  if (was_playing || e.game.chapter == 0) music_start(e);
}

void show_title_picture(Engine& e) {
  // Chapter 1 gives colour table 0, whatever chapter start-up stands at.
  e.game.chapter = 1;
  select_colour_table(e);
  e.game.chapter = 0;
  load_picture_file(e, std::string(TITLE_PICTURE_FILE));
  decode_frame(e, FRAME_INDEX_BYTES);  // 320 x 200
  prepare_full_screen(e);
  show_full_screen(e);
}

}  // namespace vorn2
