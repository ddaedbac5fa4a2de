/*
 * Reads PNG pictures into logical colours and writes images back as indexed PNGs, using libpng.
 * Reading takes one of two paths: palette indexes are translated through the colours of their
 * entries, while every other kind is widened to RGBA and matched pixel by pixel. Writing encodes
 * the whole picture in memory before the file is touched. libpng errors jump back to the setjmp
 * point of the running function, which frees the libpng structures and throws AuthorError.
 */
#include "png_image.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "author_error.h"
#include "display/screen.h"
#include "platform/new_file.h"
#include "source_file.h"

namespace vorn2::authoring {

namespace {

constexpr int LOGICAL_COLOURS = 16;
// One for each value a byte-sized index can have, so any pixel can index the tables built with it.
constexpr std::size_t PALETTE_ENTRIES = 256;

// Closes the file however the reader leaves, by return or by throw. unique_ptr does not call it
// for a null pointer, so a failed fopen is no problem.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports its errors through this; the message is kept for the AuthorError.
void keep_error(png_structp png, png_const_charp message) {
  // This is the address of the caller's `error` string, given when the libpng structure was
  // created.
  auto* kept = static_cast<std::string*>(png_get_error_ptr(png));
  *kept = message;
  // An error handler must not return to libpng. The jump lands at the caller's setjmp, where the
  // exception is thrown, so that none has to pass through libpng's own C frames.
  png_longjmp(png, 1);
}

// Given in place of null, because libpng would then print its warnings to stderr.
void ignore_warning(png_structp, png_const_charp) {}

// A picture is encoded in memory, then written as every file the tools write.
void append_bytes(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// There is nothing to flush in memory. With a null here libpng would use its default flush, which
// takes the io pointer for a FILE.
void no_flush(png_structp) {}

constexpr png_uint_32 LARGEST_WIDTH = SCREEN_WIDTH;
constexpr png_uint_32 LARGEST_HEIGHT = SCREEN_HEIGHT;

}  // namespace

Image read_picture_png(const std::filesystem::path& file, const Palette& chapter) {
  const Place place{file.string(), 0, ""};
  require_source_file(file);
  std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
  if (!in) throw AuthorError(place, "cannot open the picture");
  std::string error;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, keep_error, ignore_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers both failures: when `png` is null, `info` is null too, and the destroy call accepts a
  // null structure.
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    throw AuthorError(place, "out of memory reading the picture");
  }
  Image image;
  std::vector<png_bytep> rows;
  std::vector<Colour> entries;
  std::vector<std::array<std::uint8_t, 4>> rgba;  // the pixels of a picture without a palette
  bool indexed = true;
  // setjmp gives 0 on the first pass; a later libpng error returns here with 1 and with its
  // message in `error`.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw AuthorError(place, "not a readable PNG (" + error + ")");
  }
  png_init_io(png, in.get());
  png_read_info(png, info);
  // No picture of a game is larger than the screen; a larger header is refused
  // before anything is allocated for it.
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width > LARGEST_WIDTH || height > LARGEST_HEIGHT) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw AuthorError(place, "is " + std::to_string(width) + " x " + std::to_string(height) +
                                 "; a picture is at most " + std::to_string(LARGEST_WIDTH) + " x " +
                                 std::to_string(LARGEST_HEIGHT));
  }
  // Asked before the transforms below are set, as it decides which of them apply.
  indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
  if (indexed) {
    png_set_packing(png);  // 1, 2 and 4-bit indexes become one byte each
  } else {
    // Grey, RGB and 16-bit pictures are read as 8-bit RGBA.
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_strip_16(png);
    // Adds an opaque alpha only where the picture has none, so each pixel is four bytes and fills
    // one element of `rgba`.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_read_update_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  if (indexed) {
    image.pixels.resize(pixels);
    // The row pointers point into the pixel buffer, which must keep its size from here until the
    // picture is read.
    for (int y = 0; y < image.height; ++y) rows.push_back(&image.pixels[static_cast<std::size_t>(y * image.width)]);
  } else {
    rgba.resize(pixels);
    for (int y = 0; y < image.height; ++y) rows.push_back(rgba[static_cast<std::size_t>(y * image.width)].data());
  }
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_colorp palette = nullptr;
  int count = 0;
  // The palette belongs to `info`, so its colours are copied out before the structures are
  // destroyed.
  if (indexed && png_get_PLTE(png, info, &palette, &count) != 0) {
    for (int e = 0; e < count; ++e) entries.push_back({palette[e].red, palette[e].green, palette[e].blue});
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!indexed) {
    image.pixels = logical_colours_of_pixels(rgba, image.width, chapter, file.string());
    return image;
  }
  std::vector<bool> used(PALETTE_ENTRIES, false);
  for (const std::uint8_t entry : image.pixels) used[entry] = true;
  const std::vector<std::uint8_t> logical = logical_colours_of_entries(entries, used, chapter, file.string());
  // The pixels held palette indexes until now; afterwards they hold logical colours.
  for (std::uint8_t& pixel : image.pixels) pixel = logical[pixel];
  return image;
}

void write_indexed_png(const std::filesystem::path& file, const Image& image, const Palette& palette) {
  const Place place{file.string(), 0, ""};
  std::vector<std::uint8_t> bytes;
  std::string error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, keep_error, ignore_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw AuthorError(place, "out of memory writing the picture");
  }
  std::array<png_color, LOGICAL_COLOURS> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = {palette[i][0], palette[i][1], palette[i][2]};
  std::vector<png_byte> row(static_cast<std::size_t>(image.width));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw AuthorError(place, "cannot write the picture (" + error + ")");
  }
  png_set_write_fn(png, &bytes, append_bytes, no_flush);
  // Eight bits a pixel, though sixteen colours would fit in four, so that a row is simply one byte
  // per pixel.
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours.data(), LOGICAL_COLOURS);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    // Pixel values go out unchanged as entry numbers, so they are expected to be 0-15.
    for (int x = 0; x < image.width; ++x) row[static_cast<std::size_t>(x)] = image.at(x, y);
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Reached only after the encoding has succeeded, so a libpng error leaves an existing file as it
  // was.
  if (!write_file_safely(file, bytes, &error)) throw AuthorError(place, "cannot write the picture: " + error);
}

}  // namespace vorn2::authoring
