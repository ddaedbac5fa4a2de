/*
 * Holds one SDL window, the last picture given to it and a set of layers, and builds each frame
 * again from these. show and refresh run draw, which fits the picture to the renderer's output,
 * scales it in memory, uploads it and lays the layers on top; refresh and capture then present the
 * frame. Changes of layer, size or fit only mark the frame stale, so they appear at the next draw.
 * Lookups of a window point use the rectangles the last draw left behind, and so match what is on
 * the screen.
 */
#include "frontend/sdl/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "frontend/common/command_strip.h"

namespace vorn2 {

namespace {

std::runtime_error sdl_error(const char* what) { return std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

SDL_Rect usable_bounds() {
  // This size stands when SDL cannot give the bounds of the first display.
  SDL_Rect desktop{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &desktop);
  return desktop;
}

// A 4:3 window, a whole multiple of 320 x 240, that leaves a tenth of the
// desktop free.
void fitting_window_size(int& w, int& h) {
  const SDL_Rect desktop = usable_bounds();
  // The smaller of the two factors wins, so that both sides fit: on 1920 x 1080, 1728 / 320 gives
  // 5 and 972 / 240 gives 4, hence 1280 x 960. The lower limit of 2 holds even on a desktop too
  // small to leave the tenth free.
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
  // One step here is 640 x 480, twice the unit that fitting_window_size counts in.
  w = 640 * fits;
  h = 480 * fits;
}

void window_size(int scale, int& w, int& h) {
  if (scale > 0) {
    scaled_window_size(scale, w, h);
  } else {
    fitting_window_size(w, h);
  }
}

// The share of the area's height the command strip's band takes.
constexpr int STRIP_BAND_SHARE = 10;

}  // namespace

Screen::Screen(const std::string& title, int scale, bool fullscreen, PictureFit fit)
    : fullscreen_(fullscreen), fit_(fit) {
  int w = 0, h = 0;
  window_size(scale, w, h);
  // With high DPI allowed, the renderer's output can have more pixels than the window has units;
  // output_point converts between the two.
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
  if (!window_) throw sdl_error("cannot open a window");
  // The renderer belongs to the window and the textures to the renderer. The members are declared
  // in that order, so they are destroyed in the reverse one.
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) throw sdl_error("cannot draw into the window");
}

void Screen::set_icon(const RgbaPicture& icon) {
  if (icon.rgba.empty()) return;
  // SDL copies the pixels; it only reads them here.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  // A failure here leaves the icon as it was and throws nothing.
  if (!surface) return;
  SDL_SetWindowIcon(window_.get(), surface);
  SDL_FreeSurface(surface);
}

bool Screen::minimised() const { return SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED; }

// Throws instead of returning null, so callers use the texture without a check.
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
  // Before the first picture there is nothing to present, and stale_ stays set.
  if (!draw()) return;
  SDL_RenderPresent(renderer_.get());
  stale_ = false;
}

RgbImage Screen::capture() {
  RgbImage image{area_.w, area_.h, 1.0, {}};
  // Without a picture the result has no pixel bytes, whatever size it states.
  if (!draw()) return image;
  // The size is taken again because draw has just worked out area_ anew for the present output.
  image = {area_.w, area_.h, 1.0, std::vector<std::uint8_t>(static_cast<std::size_t>(area_.w * area_.h) * 3)};
  const SDL_Rect area{area_.x, area_.y, area_.w, area_.h};
  // The pixels are read before presenting: SDL does not keep the back buffer's contents once it
  // has been presented.
  if (SDL_RenderReadPixels(renderer_.get(), &area, SDL_PIXELFORMAT_RGB24, image.rgb.data(), area_.w * 3) != 0) {
    throw sdl_error("cannot read the window");
  }
  SDL_RenderPresent(renderer_.get());
  stale_ = false;
  return image;
}

bool Screen::draw() {
  const RgbImage& image = shown_;
  if (image.width <= 0 || image.height <= 0) return false;
  SDL_Renderer* renderer = renderer_.get();
  int output_w = 0, output_h = 0;
  SDL_GetRendererOutputSize(renderer, &output_w, &output_h);
  // The layout is computed at every draw, so a resized window or a new fit needs no other handling
  // than being marked stale.
  const Layout layout = fit_layout(image.width, image.height, image.pixel_aspect, output_w, output_h, fit_);
  area_ = layout.area;
  const RgbImage& displayed = scaler_.scale(image, area_.w, area_.h);
  // The texture has exactly the area's size, so the copy below is one to one and the scaler alone
  // decides how the picture looks. It is made again only when that size changes.
  if (!picture_ || picture_w_ != area_.w || picture_h_ != area_.h) {
    picture_ = make_texture(SDL_TEXTUREACCESS_STREAMING, SDL_PIXELFORMAT_RGB24, area_.w, area_.h, SDL_ScaleModeNearest);
    picture_w_ = area_.w;
    picture_h_ = area_.h;
  }
  SDL_UpdateTexture(picture_.get(), nullptr, displayed.rgb.data(), displayed.width * 3);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  // Clearing blackens the bars around the area and removes whatever an earlier frame left there.
  SDL_RenderClear(renderer);
  const SDL_Rect area{area_.x, area_.y, area_.w, area_.h};
  SDL_RenderCopy(renderer, picture_.get(), nullptr, &area);
  draw_layers();
  return true;
}

// Mouse events come in window units, while area_ and the layers' places are in output pixels. In a
// window 1000 units wide with an output of 2000 pixels, x = 250 becomes 500.
PicturePixel Screen::output_point(int window_x, int window_y) const {
  int window_w = 0, window_h = 0, output_w = 0, output_h = 0;
  SDL_GetWindowSize(window_.get(), &window_w, &window_h);
  SDL_GetRendererOutputSize(renderer_.get(), &output_w, &output_h);
  // A window without extent would mean a division by zero, so the point is returned unconverted.
  if (window_w <= 0 || window_h <= 0) return {window_x, window_y};
  return {window_x * output_w / window_w, window_y * output_h / window_h};
}

std::optional<PicturePixel> Screen::pixel_at(int window_x, int window_y) const {
  const PicturePixel at = output_point(window_x, window_y);
  return picture_pixel(area_, shown_.width, shown_.height, at.x, at.y);
}

void Screen::set_layer(Layer layer, RgbaPicture picture) {
  Overlay& overlay = layers_[static_cast<int>(layer)];
  overlay.picture = std::move(picture);
  // The old texture may have another size; draw_layers makes one for the new picture when it next
  // draws.
  overlay.texture.reset();
  stale_ = true;
}

void Screen::clear_layer(Layer layer) {
  // Clearing an empty layer must not mark the frame stale and cause a needless redraw.
  if (!has_layer(layer)) return;
  set_layer(layer, {});
}

// The panel and an author's notice centred at the largest whole scale that
// fits (smaller only when it must); the message and the strip at the bottom, at the strip's scale,
// the message above the strip while it shows.
Rect Screen::layer_place(Layer layer, const RgbaPicture& picture) const {
  const double strip_scale = std::max(1.0, std::floor(area_.w / static_cast<double>(STRIP_WIDTH)));
  if (layer == Layer::Panel || layer == Layer::Notice) {
    double k = std::min(area_.w / static_cast<double>(picture.width), area_.h / static_cast<double>(picture.height));
    // For a 320 x 200 picture in a 1280 x 960 area, k is min(4, 4.8) = 4, giving 1280 x 800 with
    // 80 rows free above and below. A factor under 1 stays fractional, since rounding it down
    // would give 0.
    if (k >= 1) k = std::floor(k);
    const int w = static_cast<int>(picture.width * k), h = static_cast<int>(picture.height * k);
    return {area_.x + (area_.w - w) / 2, area_.y + (area_.h - h) / 2, w, h};
  }
  // A picture too wide for the area at the strip's scale is shrunk to the area's width.
  const double k = std::min(strip_scale, area_.w / static_cast<double>(picture.width));
  const int w = static_cast<int>(picture.width * k), h = static_cast<int>(picture.height * k);
  int bottom = area_.y + area_.h;
  if (layer == Layer::Message && has_layer(Layer::Strip)) bottom -= static_cast<int>(STRIP_HEIGHT * strip_scale);
  return {area_.x + (area_.w - w) / 2, bottom - h, w, h};
}

void Screen::draw_layers() {
  for (Overlay& overlay : layers_) {
    if (overlay.picture.rgba.empty()) continue;
    // Textures are made on first use and kept between frames; after set_layer or textures_lost
    // they are built again from the picture in memory.
    if (!overlay.texture) {
      overlay.texture = make_texture(SDL_TEXTUREACCESS_STATIC, SDL_PIXELFORMAT_RGBA32, overlay.picture.width,
                                     overlay.picture.height, SDL_ScaleModeNearest);
      // Blending lets the game's picture show through where a layer's alpha is below 255.
      SDL_SetTextureBlendMode(overlay.texture.get(), SDL_BLENDMODE_BLEND);
      SDL_UpdateTexture(overlay.texture.get(), nullptr, overlay.picture.rgba.data(), overlay.picture.width * 4);
    }
    // The overlay's index in the array is its Layer value, so the array's order is also the
    // drawing order. The place is kept for layer_pixel.
    overlay.place = layer_place(static_cast<Layer>(&overlay - layers_), overlay.picture);
    const SDL_Rect place{overlay.place.x, overlay.place.y, overlay.place.w, overlay.place.h};
    SDL_RenderCopy(renderer_.get(), overlay.texture.get(), nullptr, &place);
  }
}

std::optional<PicturePixel> Screen::layer_pixel(Layer layer, int window_x, int window_y) const {
  const Overlay& overlay = layers_[static_cast<int>(layer)];
  if (overlay.picture.rgba.empty() || overlay.place.w <= 0 || overlay.place.h <= 0) return std::nullopt;
  const PicturePixel at = output_point(window_x, window_y);
  return picture_pixel(overlay.place, overlay.picture.width, overlay.picture.height, at.x, at.y);
}

bool Screen::in_strip_band(int window_x, int window_y) const {
  const PicturePixel at = output_point(window_x, window_y);
  // For an area at y = 60 with height 960, the band is the 96 rows from 924 to 1019. The black
  // bars outside the area do not count.
  return at.x >= area_.x && at.x < area_.x + area_.w && at.y < area_.y + area_.h &&
         at.y >= area_.y + area_.h - area_.h / STRIP_BAND_SHARE;
}

void Screen::textures_lost() {
  // Only the textures go; the pictures stay in memory, and the next draw uploads them again.
  for (Overlay& overlay : layers_) overlay.texture.reset();
  picture_.reset();
  stale_ = true;
}

void Screen::set_fullscreen(bool fullscreen) {
  fullscreen_ = fullscreen;
  SDL_SetWindowFullscreen(window_.get(), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  stale_ = true;
}

void Screen::set_scale(int scale) {
  int w = 0, h = 0;
  window_size(scale, w, h);
  SDL_SetWindowSize(window_.get(), w, h);
  // The window is centred again, as the new size would otherwise grow or shrink it from its old
  // corner.
  SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  stale_ = true;
}

void Screen::set_fit(PictureFit fit) {
  fit_ = fit;
  stale_ = true;
}

}  // namespace vorn2
