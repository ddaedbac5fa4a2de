#pragma once
#include <png.h>

#include <filesystem>

#include "platform/adapter.h"

namespace vorn2::test {

// An RGB PNG read back, or an empty image when it cannot be read.
inline RgbImage read_png(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  RgbImage rgb;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return rgb;
  image.format = PNG_FORMAT_RGB;
  rgb.width = static_cast<int>(image.width);
  rgb.height = static_cast<int>(image.height);
  rgb.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.rgb.data(), 0, nullptr)) rgb = {};
  return rgb;
}

}  // namespace vorn2::test
