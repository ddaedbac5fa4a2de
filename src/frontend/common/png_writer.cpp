/*
 * Writes and reads PNG files through libpng. The RgbImage version uses the row-by-row interface
 * because it also records a pixel aspect, while the RgbaPicture version and read_png use the
 * simplified png_image calls. Failed writes throw, whereas a failed read returns nothing.
 */
#include "frontend/common/png_writer.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace vorn2 {

void write_png(const std::filesystem::path& file, const RgbImage& image) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), std::fclose);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  // Stays null if either structure could not be made, so the single test below covers both.
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("cannot set up PNG writing");
  }
  // libpng reports an error by jumping back here, so this must be set before the writing calls
  // that follow; the structures are freed before the throw.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot write " + file.string());
  }
  png_init_io(png, out.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Pixels per unit: a pixel aspect (width / height) of a is y / x.
  const auto x_per_unit = static_cast<png_uint_32>(std::lround(1000.0));
  // An aspect of 1.2 gives 1000 pixels per unit across and 1200 down, so a pixel is 1.2 times as
  // wide as it is high.
  const auto y_per_unit = static_cast<png_uint_32>(std::lround(1000.0 * image.pixel_aspect));
  png_set_pHYs(png, info, x_per_unit, y_per_unit, PNG_RESOLUTION_UNKNOWN);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
}

void write_png(const std::filesystem::path& file, const RgbaPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 tells libpng that the rows follow one another without gaps.
  if (!png_image_write_to_file(&image, file.c_str(), 0, picture.rgba.data(), 0, nullptr)) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

std::optional<RgbaPicture> read_png(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it.
  image.format = PNG_FORMAT_RGBA;
  RgbaPicture picture{static_cast<int>(image.width), static_cast<int>(image.height),
                      std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

}  // namespace vorn2
