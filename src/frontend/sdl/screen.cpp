/*
 * Opens the window and draws the adapter's picture, with an optional overlay, through SDL
 * textures. show keeps the picture and calls refresh, which lays it out for the current output
 * size, scales it in two steps, adds the overlay and presents the result. Overlay changes, lost
 * textures and a fullscreen switch only set stale_, and refresh clears it once the frame is out.
 * refresh also leaves the picture's place in area_, which pixel_at and draw_overlay depend on.
 */
#include "frontend/sdl/screen.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace vorn2 {

namespace {

std::runtime_error sdl_error(const char* what) { return std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

SDL_Rect usable_bounds() {
  // These bounds stay in force when SDL cannot report the desktop's, as the call's result is not
  // checked.
  SDL_Rect desktop{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &desktop);
  return desktop;
}

// A 4:3 window, a whole multiple of 320 x 240, that leaves a tenth of the
// desktop free.
void fitting_window_size(int& w, int& h) {
  const SDL_Rect desktop = usable_bounds();
  // On a usable desktop of 1920 x 1040 the width allows 5 and the height 3, so the window is 960 x
  // 720. The lower bound of 2 keeps it at least 640 x 480, even where that takes more than nine
  // tenths of the desktop.
  const int k = std::max(2, std::min(desktop.w * 9 / 10 / 320, desktop.h * 9 / 10 / 240));
  w = 320 * k;
  h = 240 * k;
}

void scaled_window_size(int scale, int& w, int& h) {
  const SDL_Rect desktop = usable_bounds();
  const int fits = scale_that_fits(scale, desktop.w, desktop.h);
  if (fits < scale) {
    std::fprintf(stderr, "vorn2: --scale %d does not fit the screen (%d x %d); using %d\n", scale, desktop.w, desktop.h,
                 fits);
  }
  w = 640 * fits;
  h = 480 * fits;
}

}  // namespace

Screen::Screen(const std::string& title, int scale, bool fullscreen) : fullscreen_(fullscreen) {
  int w = 0, h = 0;
  if (scale > 0) {
    scaled_window_size(scale, w, h);
  } else {
    fitting_window_size(w, h);
  }
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
  if (!window_) throw sdl_error("cannot open a window");
  // Target textures are asked for because refresh draws into scaled_ before it draws to the
  // window.
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE));
  if (!renderer_) throw sdl_error("cannot draw into the window");
}

void Screen::set_icon(const RgbaPicture& icon) {
  if (icon.rgba.empty()) return;
  // SDL copies the pixels; it only reads them here.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window_.get(), surface);
  // This frees the surface alone; the pixels still belong to the icon.
  SDL_FreeSurface(surface);
}

bool Screen::minimised() const { return SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED; }

Screen::Texture Screen::make_texture(int access, Uint32 format, int w, int h, SDL_ScaleMode mode) {
  Texture texture(SDL_CreateTexture(renderer_.get(), format, access, w, h));
  if (!texture) throw sdl_error("cannot make a texture");
  SDL_SetTextureScaleMode(texture.get(), mode);
  return texture;
}

void Screen::show(RgbImage image) {
  shown_ = std::move(image);
  refresh();
}

void Screen::refresh() {
  const RgbImage& image = shown_;
  // Before the first show there is no picture, so nothing is drawn and stale_ stays set.
  if (image.width <= 0 || image.height <= 0) return;
  SDL_Renderer* renderer = renderer_.get();
  int output_w = 0, output_h = 0;
  SDL_GetRendererOutputSize(renderer, &output_w, &output_h);
  const Layout layout = fit_layout(image.width, image.height, image.pixel_aspect, output_w, output_h);
  // Textures are kept from frame to frame and made again only when their size changes or
  // textures_lost has dropped them.
  if (!source_ || source_w_ != image.width || source_h_ != image.height) {
    source_ = make_texture(SDL_TEXTUREACCESS_STREAMING, SDL_PIXELFORMAT_RGB24, image.width, image.height,
                           SDL_ScaleModeNearest);
    source_w_ = image.width;
    source_h_ = image.height;
  }
  if (!scaled_ || scaled_w_ != layout.texture_w || scaled_h_ != layout.texture_h) {
    scaled_ = make_texture(SDL_TEXTUREACCESS_TARGET, SDL_PIXELFORMAT_ARGB8888, layout.texture_w, layout.texture_h,
                           SDL_ScaleModeLinear);
    scaled_w_ = layout.texture_w;
    scaled_h_ = layout.texture_h;
  }
  SDL_UpdateTexture(source_.get(), nullptr, image.rgb.data(), image.width * 3);
  SDL_SetRenderTarget(renderer, scaled_.get());
  SDL_RenderCopy(renderer, source_.get(), nullptr, nullptr);
  // Drawing goes back to the window here; the clear that follows would otherwise wipe the scaled
  // picture. That clear also paints the black bars around the area.
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  area_ = layout.area;
  const SDL_Rect area{area_.x, area_.y, area_.w, area_.h};
  SDL_RenderCopy(renderer, scaled_.get(), nullptr, &area);
  draw_overlay();
  SDL_RenderPresent(renderer);
  stale_ = false;
}

// Mouse positions come in window units, while area_ is in output pixels, and the two differ on a
// high-DPI display. With a window 800 wide and an output of 1600, x = 100 becomes 200.
std::optional<PicturePixel> Screen::pixel_at(int window_x, int window_y) const {
  int window_w = 0, window_h = 0, output_w = 0, output_h = 0;
  SDL_GetWindowSize(window_.get(), &window_w, &window_h);
  SDL_GetRendererOutputSize(renderer_.get(), &output_w, &output_h);
  if (window_w <= 0 || window_h <= 0) return std::nullopt;
  return picture_pixel(area_, shown_.width, shown_.height, window_x * output_w / window_w,
                       window_y * output_h / window_h);
}

void Screen::set_overlay(RgbaPicture picture) {
  overlay_ = std::move(picture);
  // The texture holds the old picture; without it draw_overlay builds a new one at the next
  // refresh.
  overlay_texture_.reset();
  stale_ = true;
}

void Screen::clear_overlay() {
  overlay_ = {};
  overlay_texture_.reset();
  stale_ = true;
}

void Screen::draw_overlay() {
  if (!has_overlay()) return;
  if (!overlay_texture_) {
    overlay_texture_ = make_texture(SDL_TEXTUREACCESS_STATIC, SDL_PIXELFORMAT_RGBA32, overlay_.width, overlay_.height,
                                    SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(overlay_texture_.get(), SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(overlay_texture_.get(), nullptr, overlay_.rgba.data(), overlay_.width * 4);
  }
  // An overlay of 400 x 200 in an area of 960 x 720 gets k = 2, so it covers 800 x 400, set in by
  // 80 and 160. One larger than the area keeps k = 1 and hangs over the edges evenly.
  const int k = std::max(1, std::min(area_.w / overlay_.width, area_.h / overlay_.height));
  const SDL_Rect place{area_.x + (area_.w - k * overlay_.width) / 2, area_.y + (area_.h - k * overlay_.height) / 2,
                       k * overlay_.width, k * overlay_.height};
  SDL_RenderCopy(renderer_.get(), overlay_texture_.get(), nullptr, &place);
}

// The pixels remain in shown_ and overlay_, so the next refresh can rebuild all three textures
// from them.
void Screen::textures_lost() {
  overlay_texture_.reset();
  source_.reset();
  scaled_.reset();
  stale_ = true;
}

void Screen::toggle_fullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_.get(), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  stale_ = true;
}

}  // namespace vorn2
