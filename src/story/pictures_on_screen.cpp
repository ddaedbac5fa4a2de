/*
 * Puts story pictures on the screen, where a number below ANIMATION_BASE is a single frame and a
 * higher one an animation with its own frames and positions. show_picture drops repeats, records
 * the request, repaints the scene when needed and hands frames to draw_frame for decoding and
 * drawing. show_zone_picture wraps it in two GameState flags that switch off the recording and the
 * scene repaint, so both are put back afterwards.
 */
#include "story/pictures_on_screen.h"

#include "core/engine.h"
#include "core/story_tables.h"
#include "display/display_driver.h"
#include "display/screen.h"
#include "input/pointer.h"
#include "picture/pictures.h"
#include "story/chapter.h"
#include "text/messages.h"

namespace vorn2 {

namespace {

struct Image {
  int n;
  int x, y;
};

// What a request puts on the screen first: the frame itself, or for an
// animation its first frame (when a single frame is shown) or the animation.
Image first_image(const GameState& g, int n, int x, int y) {
  if (n < ANIMATION_BASE) return {n, x, y};
  const AnimationRecord a = animation_record(g, n - ANIMATION_BASE);
  // An animation is compared by its first frame while a single frame is shown: if that very frame
  // is already in place, nothing differs and the scene is not repainted.
  if (g.shown_picture < ANIMATION_BASE) return {a.frame(0), a.x(0), a.y(0)};
  return {n, a.x(0), a.y(0)};
}

}  // namespace

void show_zone_picture(Engine& e, int zone) {
  GameState& g = e.game;
  g.zone_picture_active = 1;
  const int v = zone_record(g, zone).value(0);
  if (g.chapter == LAST_CHAPTER) {
    show_message(e, v + TEXT_MESSAGE_BASE);
  } else {
    g.remember_picture = 0;
    show_picture(e, v, PORTRAIT_X, PORTRAIT_Y);
    g.remember_picture = 1;
  }
  g.zone_picture_active = 0;
}

void show_picture(Engine& e, int n, int x, int y) {
  GameState& g = e.game;
  // Picture numbers past the animations name nothing and are ignored.
  if (n <= 0 || n > LAST_PICTURE_NUMBER) return;
  if (g.remember_picture != 0) {
    g.last_picture = static_cast<std::int16_t>(n);
    g.last_picture_x = static_cast<std::int16_t>(x);
    g.last_picture_y = static_cast<std::int16_t>(y);
  }
  // Compares the number alone, after the recording above: the shown picture asked for at another
  // place updates last_picture_x and last_picture_y but is not redrawn.
  if (n == g.shown_picture) return;

  const Image first = first_image(g, n, x, y);
  const bool differs = !(g.shown_picture == first.n && g.shown_x == first.x && g.shown_y == first.y);
  const bool pointer_in_panel = g.pointer_row >= SCENE_ROWS / CELL_SIZE;
  if (differs && g.zone_picture_active == 0 && pointer_in_panel) show_scene(e);
  g.shown_picture = static_cast<std::uint8_t>(n);

  if (n < ANIMATION_BASE) {
    draw_frame(e, n, x, y);
    g.shown_x = static_cast<std::int16_t>(x);
    g.shown_y = static_cast<std::int16_t>(y);
    return;
  }
  const AnimationRecord a = animation_record(g, n - ANIMATION_BASE);
  if (g.replay_active == 0) hide_pointer(e);
  const int frames = a.frame_count() < ANIMATION_MAX_FRAMES ? a.frame_count() : ANIMATION_MAX_FRAMES;
  for (int i = 0; i < frames; ++i) draw_frame(e, a.frame(i), a.x(i), a.y(i));
  if (g.replay_active == 0) show_pointer(e);
}

void draw_frame(Engine& e, int n, int x, int y) {
  // Keeps a number outside the frame index from reaching frame_offset.
  if (n <= 0 || n > FRAME_INDEX_ENTRIES) return;
  decode_frame(e, frame_offset(e, n));
  // An x of 11 becomes 8 and 12 becomes 16. The end test below uses the rounded value, so an x of
  // 3 counts as 0.
  const auto rounded = static_cast<std::int16_t>(drawn_frame_x(x));
  show_picture_rect(e, static_cast<std::uint16_t>(rounded), static_cast<std::uint16_t>(y),
                    static_cast<std::uint16_t>(e.picture.frame_width),
                    static_cast<std::uint16_t>(e.picture.frame_height));
  // The last picture ends the game.
  if (n == GAME_END_FRAME && e.game.chapter == LAST_CHAPTER && rounded == 0 && y == 0) end_game(e);
}

}  // namespace vorn2
