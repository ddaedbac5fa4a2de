/*
 * Shows the game chooser in an SDL window and runs its event loop until a game is chosen or the
 * player leaves. Keys, clicks and pad input are translated into calls on the GameChooser, which
 * answers with an outcome and draws its own picture. That picture lies in the panel layer over a
 * black image.
 */
#include "frontend/sdl/chooser_window.h"

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "frontend/sdl/screen.h"
#include "frontend/sdl/window_icon.h"

namespace vorn2 {

namespace {

// Scancodes are positions on the keyboard, so the choice does not depend on its layout. Other keys
// give nothing and leave the chooser alone.
std::optional<GameChooser::Key> chooser_key(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_KP_8: return GameChooser::Key::Up;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_KP_2: return GameChooser::Key::Down;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_KP_4: return GameChooser::Key::Left;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_KP_6:
    case SDL_SCANCODE_TAB: return GameChooser::Key::Right;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE: return GameChooser::Key::Choose;
    case SDL_SCANCODE_ESCAPE: return GameChooser::Key::Back;
    default: return std::nullopt;
  }
}

// A hat reports a diagonal as two bits. The first test that fits wins, so up and right together
// count as Up; a centred hat has no bits and gives nothing.
std::optional<GameChooser::Key> hat_key(Uint8 hat) {
  if (hat & SDL_HAT_UP) return GameChooser::Key::Up;
  if (hat & SDL_HAT_DOWN) return GameChooser::Key::Down;
  if (hat & SDL_HAT_LEFT) return GameChooser::Key::Left;
  if (hat & SDL_HAT_RIGHT) return GameChooser::Key::Right;
  return std::nullopt;
}

// Holds SDL for the length of the window. It must be declared before the screen and the pad, so
// that it is destroyed after them.
struct Video {
  Video() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0) {
      throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
  }
  ~Video() { SDL_Quit(); }
};

}  // namespace

std::optional<int> choose_in_window(GameChooser& chooser, int scale, bool fullscreen) {
  Video video;
  // Lets a touch arrive as a mouse event too, so that the click handling below serves both.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  Screen screen("vorn2", scale, fullscreen, PictureFit::Sharp);
  screen.set_icon(window_icon());
  // The pad's d-pad (a hat, or the controller's buttons as a plain joystick sees them).
  std::unique_ptr<SDL_Joystick, void (*)(SDL_Joystick*)> pad(SDL_NumJoysticks() > 0 ? SDL_JoystickOpen(0) : nullptr,
                                                             [](SDL_Joystick* j) {
                                                               if (j) SDL_JoystickClose(j);
                                                             });
  // Three bytes a pixel, all zero.
  RgbImage black{GameChooser::WIDTH, GameChooser::HEIGHT, 1.0,
                 std::vector<std::uint8_t>(GameChooser::WIDTH * GameChooser::HEIGHT * 3, 0)};
  screen.set_layer(Layer::Panel, chooser.picture());
  screen.show(black);
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    // Made anew for each event, so an earlier outcome cannot end the loop later.
    GameChooser::Outcome outcome;
    bool changed = false;
    switch (event.type) {
      case SDL_QUIT: return std::nullopt;
      case SDL_KEYDOWN:
        if (const auto key = chooser_key(event.key.keysym.scancode)) {
          outcome = chooser.key(*key);
          changed = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        // The click is in window coordinates; outside the panel there is no pixel and nothing
        // happens.
        if (const auto at = screen.layer_pixel(Layer::Panel, event.button.x, event.button.y)) {
          outcome = chooser.click(at->x, at->y);
        }
        break;
      case SDL_JOYHATMOTION:
        if (const auto key = hat_key(event.jhat.value)) {
          outcome = chooser.key(*key);
          changed = true;
        }
        break;
      case SDL_JOYBUTTONDOWN:
        // Button 0 chooses and every other button goes back.
        outcome = chooser.key(event.jbutton.button == 0 ? GameChooser::Key::Choose : GameChooser::Key::Back);
        break;
      case SDL_WINDOWEVENT: screen.redraw(); break;
      default: break;
    }
    // Tests whether there is a choice, not its value, so index 0 is returned like any other.
    if (outcome.chosen) return outcome.chosen;
    if (outcome.left) return std::nullopt;
    if (changed) screen.set_layer(Layer::Panel, chooser.picture());
    if (screen.stale()) screen.refresh();
  }
  // SDL_WaitEvent() failed; this counts as leaving without a game.
  return std::nullopt;
}

}  // namespace vorn2
