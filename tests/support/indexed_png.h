#pragma once
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/adapters/palette.h"

namespace vorn2::test {

// Writes an indexed PNG with the palette `palette`, pixel (x, y) of the entry `entry_at`.
inline void write_indexed_png(const std::filesystem::path& file, int width, int height,
                              const std::function<int(int x, int y)>& entry_at, const std::vector<Rgb>& palette) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) throw std::runtime_error("cannot write " + file.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    throw std::runtime_error("cannot write " + file.string());
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> entries;
  for (const Rgb& c : palette) entries.push_back({c.r, c.g, c.b});
  png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) row[static_cast<std::size_t>(x)] = static_cast<png_byte>(entry_at(x, y));
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(out);
}

// Writes an indexed PNG of logical colours 0..15 (the standard sixteen RGBI
// colours, colour 6 brown, as its palette), pixel (x, y) coloured by `colour_at`.
inline void write_indexed_png(const std::filesystem::path& file, int width, int height,
                              const std::function<int(int x, int y)>& colour_at) {
  write_indexed_png(file, width, height, colour_at, {STANDARD_PALETTE.begin(), STANDARD_PALETTE.end()});
}

}  // namespace vorn2::test
