#include "frontend/sdl/screen.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "frontend/common/layout.h"

namespace vorn2 {

namespace {

std::runtime_error sdl_error(const char* what) { return std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

// A 4:3 window, a whole multiple of 320 x 240, that leaves a tenth of the
// desktop free.
void fitting_window_size(int& w, int& h) {
  SDL_Rect desktop{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &desktop);
  const int k = std::max(2, std::min(desktop.w * 9 / 10 / 320, desktop.h * 9 / 10 / 240));
  w = 320 * k;
  h = 240 * k;
}

}  // namespace

Screen::Screen(const RgbImage& first, int scale, bool fullscreen) : scale_(scale), fullscreen_(fullscreen) {
  int w = 0, h = 0;
  if (scale > 0) {
    const Layout exact = exact_layout(first.width, first.height, first.pixel_aspect, scale, 0, 0);
    w = exact.texture_w;
    h = exact.texture_h;
  } else {
    fitting_window_size(w, h);
  }
  // Pixel-exact output counts in the window's own units; fitted output uses
  // every pixel a high-density screen has.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | (scale > 0 ? 0 : SDL_WINDOW_ALLOW_HIGHDPI) |
                       (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_.reset(SDL_CreateWindow("vorn2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
  if (!window_) throw sdl_error("cannot open a window");
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE));
  if (!renderer_) throw sdl_error("cannot draw into the window");
  SDL_ShowCursor(fullscreen ? SDL_DISABLE : SDL_ENABLE);
}

Screen::Texture Screen::make_texture(int access, Uint32 format, int w, int h, SDL_ScaleMode mode) {
  Texture texture(SDL_CreateTexture(renderer_.get(), format, access, w, h));
  if (!texture) throw sdl_error("cannot make a texture");
  SDL_SetTextureScaleMode(texture.get(), mode);
  return texture;
}

bool Screen::show(RgbImage image) {
  if (image.width <= 0 || image.height <= 0) return false;
  if (!stale_ && image.width == shown_.width && image.height == shown_.height && image.rgb == shown_.rgb) {
    return false;
  }
  SDL_Renderer* renderer = renderer_.get();
  int output_w = 0, output_h = 0;
  SDL_GetRendererOutputSize(renderer, &output_w, &output_h);
  const Layout layout = scale_ > 0
                            ? exact_layout(image.width, image.height, image.pixel_aspect, scale_, output_w, output_h)
                            : fit_layout(image.width, image.height, image.pixel_aspect, output_w, output_h);
  if (!source_ || source_w_ != image.width || source_h_ != image.height) {
    source_ = make_texture(SDL_TEXTUREACCESS_STREAMING, SDL_PIXELFORMAT_RGB24, image.width, image.height,
                           SDL_ScaleModeNearest);
    source_w_ = image.width;
    source_h_ = image.height;
  }
  if (!scaled_ || scaled_w_ != layout.texture_w || scaled_h_ != layout.texture_h) {
    scaled_ = make_texture(SDL_TEXTUREACCESS_TARGET, SDL_PIXELFORMAT_ARGB8888, layout.texture_w, layout.texture_h,
                           scale_ > 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    scaled_w_ = layout.texture_w;
    scaled_h_ = layout.texture_h;
  }
  SDL_UpdateTexture(source_.get(), nullptr, image.rgb.data(), image.width * 3);
  SDL_SetRenderTarget(renderer, scaled_.get());
  SDL_RenderCopy(renderer, source_.get(), nullptr, nullptr);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect area{layout.area.x, layout.area.y, layout.area.w, layout.area.h};
  SDL_RenderCopy(renderer, scaled_.get(), nullptr, &area);
  SDL_RenderPresent(renderer);
  shown_ = std::move(image);
  stale_ = false;
  return true;
}

void Screen::textures_lost() {
  source_.reset();
  scaled_.reset();
  stale_ = true;
}

void Screen::toggle_fullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_.get(), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_ShowCursor(fullscreen_ ? SDL_DISABLE : SDL_ENABLE);
  stale_ = true;
}

}  // namespace vorn2
