#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/adapter.h"

namespace vorn2 {

// The window and how the adapter's picture is drawn into it: the picture at
// its own size in one texture, scaled by whole numbers with nearest neighbour
// into a second, and that drawn into the letterboxed 4:3 area, linearly, or
// pixel-exact at `scale` when one is given.
class Screen {
 public:
  // Opens the window "vorn2", sized for pictures like `first`: a 4:3 window
  // that fits the desktop, or the pixel-exact size at `scale` (0: none).
  // Throws std::runtime_error when SDL cannot.
  Screen(const RgbImage& first, int scale, bool fullscreen);

  // Draws the picture when it differs from the one shown or the window asks
  // to be drawn again; false when there was nothing to draw.
  bool show(RgbImage image);
  // The window was uncovered or resized: draw it again at the next show.
  void redraw() { stale_ = true; }
  // The renderer lost its textures: make them again at the next show.
  void textures_lost();
  void toggle_fullscreen();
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

  int scale_;
  bool fullscreen_;
  std::unique_ptr<SDL_Window, WindowClose> window_;
  std::unique_ptr<SDL_Renderer, RendererClose> renderer_;
  Texture source_;
  int source_w_ = 0, source_h_ = 0;
  Texture scaled_;
  int scaled_w_ = 0, scaled_h_ = 0;
  RgbImage shown_;
  bool stale_ = true;
};

}  // namespace vorn2
