#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "frontend/common/layout.h"
#include "frontend/common/pointer_keys.h"
#include "frontend/common/rgba_picture.h"
#include "frontend/common/sharp_scale.h"
#include "frontend/sdl/window_icon.h"
#include "platform/adapter.h"

namespace vorn2 {

// What the window lays over the picture, in the order it draws them: an
// author's notice (vorn2-studio watch) and a panel (help, options, saved
// games) centred, the message line at the bottom, and the command strip along
// the bottom edge.
enum class Layer { Notice, Panel, Message, Strip, Count };

// The window and how the adapter's picture is drawn into it: scaled by the
// sharp rule (sharp_scale.h) to the letterboxed 4:3 area, or by whole
// factors only, with the host's layers over it.
class Screen {
 public:
  // Opens the window: `scale` times 640 x 480, held to what fits the screen
  // (said on standard error when it was reduced), or with scale 0 a 4:3
  // window that leaves a tenth of the desktop free. Throws std::runtime_error
  // when SDL cannot.
  Screen(const std::string& title, int scale, bool fullscreen, PictureFit fit);

  // Draws the picture and keeps it for drawing again.
  void show(RgbImage image);
  // The window was uncovered or resized, or lost its textures: the kept
  // picture must be drawn again.
  bool stale() const { return stale_; }
  void redraw() { stale_ = true; }
  void textures_lost();
  // Draws the kept picture again.
  void refresh();
  void set_fullscreen(bool fullscreen);
  bool fullscreen() const { return fullscreen_; }
  // A window of `scale` times 640 x 480 (0: fit the screen), held to the screen.
  void set_scale(int scale);
  void set_fit(PictureFit fit);
  // A picture the window lays over the game's area until cleared; the
  // adapter's picture is untouched.
  void set_layer(Layer layer, RgbaPicture picture);
  void clear_layer(Layer layer);
  bool has_layer(Layer layer) const { return !layers_[static_cast<int>(layer)].picture.rgba.empty(); }
  // The pixel of a layer's picture under a point of the window.
  std::optional<PicturePixel> layer_pixel(Layer layer, int window_x, int window_y) const;
  // Whether a point of the window lies in the bottom band where the command
  // strip shows.
  bool in_strip_band(int window_x, int window_y) const;
  // What the player sees in the 4:3 area now, the layers over the picture,
  // at the area's size.
  RgbImage capture();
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

  struct Overlay {
    RgbaPicture picture;
    Texture texture;
    Rect place;  // in output pixels, as last drawn
  };

  Texture make_texture(int access, Uint32 format, int w, int h, SDL_ScaleMode mode);
  void draw_layers();
  // Draws the picture and the layers, not yet presented.
  bool draw();
  Rect layer_place(Layer layer, const RgbaPicture& picture) const;
  // A window point in output pixels.
  PicturePixel output_point(int window_x, int window_y) const;

  bool fullscreen_;
  PictureFit fit_;
  std::unique_ptr<SDL_Window, WindowClose> window_;
  std::unique_ptr<SDL_Renderer, RendererClose> renderer_;
  Texture picture_;
  int picture_w_ = 0, picture_h_ = 0;
  SharpScaler scaler_;
  RgbImage shown_;
  Overlay layers_[static_cast<int>(Layer::Count)];
  Rect area_;  // in output pixels
  bool stale_ = true;
};

}  // namespace vorn2
