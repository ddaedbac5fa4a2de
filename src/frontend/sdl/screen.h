#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "frontend/common/layout.h"
#include "frontend/common/pointer_keys.h"
#include "frontend/sdl/window_icon.h"
#include "platform/adapter.h"

namespace vorn2 {

// The window and how the adapter's picture is drawn into it: the picture at
// its own size in one texture, scaled by whole numbers with nearest neighbour
// into a second, and that drawn linearly into the letterboxed 4:3 area.
class Screen {
 public:
  // Opens the window: `scale` times 640 x 480, held to what fits the screen
  // (said on standard error when it was reduced), or with scale 0 a 4:3
  // window that leaves a tenth of the desktop free. Throws std::runtime_error
  // when SDL cannot.
  Screen(const std::string& title, int scale, bool fullscreen);

  // Draws the picture and keeps it for drawing again.
  void show(RgbImage image);
  // The window was uncovered or resized, or lost its textures: the kept
  // picture must be drawn again.
  bool stale() const { return stale_; }
  void redraw() { stale_ = true; }
  void textures_lost();
  // Draws the kept picture again.
  void refresh();
  void toggle_fullscreen();
  // A picture the window lays over the game's area, centred at the largest
  // whole scale that fits, until cleared; the adapter's picture is untouched.
  void set_overlay(RgbaPicture picture);
  void clear_overlay();
  bool has_overlay() const { return !overlay_.rgba.empty(); }
  void set_icon(const RgbaPicture& icon);
  bool minimised() const;

  // The pixel of the shown picture under a point of the window, in the
  // window's units as mouse events give them.
  std::optional<PicturePixel> pixel_at(int window_x, int window_y) const;
  const RgbImage& shown() const { return shown_; }
  void set_title(const std::string& title) { SDL_SetWindowTitle(window_.get(), title.c_str()); }

 private:
  struct WindowClose {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  };
  struct RendererClose {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  struct TextureClose {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  using Texture = std::unique_ptr<SDL_Texture, TextureClose>;

  Texture make_texture(int access, Uint32 format, int w, int h, SDL_ScaleMode mode);
  void draw_overlay();

  bool fullscreen_;
  std::unique_ptr<SDL_Window, WindowClose> window_;
  std::unique_ptr<SDL_Renderer, RendererClose> renderer_;
  Texture source_;
  int source_w_ = 0, source_h_ = 0;
  Texture scaled_;
  int scaled_w_ = 0, scaled_h_ = 0;
  RgbImage shown_;
  RgbaPicture overlay_;
  Texture overlay_texture_;
  Rect area_;  // in output pixels
  bool stale_ = true;
};

}  // namespace vorn2
