/*
 * Decodes the PNG bytes compiled into the program to RGBA with libpng's simplified API: the header
 * first, for the size, then the pixels into a buffer of that size.
 */
#include "frontend/sdl/window_icon.h"

#include <png.h>

namespace vorn2 {

namespace {
const unsigned char ICON_PNG[] = {
#include "window_icon_png.inc"
};
}  // namespace

RgbaPicture window_icon() {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, ICON_PNG, sizeof ICON_PNG)) return {};
  // Set between the two reads, because PNG_IMAGE_SIZE and the decoding both go by it.
  image.format = PNG_FORMAT_RGBA;
  RgbaPicture icon{static_cast<int>(image.width), static_cast<int>(image.height),
                   std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, icon.rgba.data(), 0, nullptr)) return {};
  return icon;
}

}  // namespace vorn2
