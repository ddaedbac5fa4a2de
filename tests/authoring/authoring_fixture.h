#pragma once
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "authoring/author_error.h"
#include "authoring/image.h"

namespace vorn2::test {

inline std::filesystem::path example_source() { return std::filesystem::path(VORN2_SOURCE_DIR) / "docs" / "example"; }

// Writes `image` as an 8-bit indexed PNG with a 16-entry grey palette.
inline void write_indexed_png(const std::filesystem::path& file, const authoring::Image& image) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    const auto v = static_cast<png_byte>(i * 17);
    palette[i] = {v, v, v};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) png_write_row(png, &image.pixels[static_cast<std::size_t>(y * image.width)]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(out);
}

inline authoring::Image flat_image(int width, int height, std::uint8_t colour) {
  return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), colour)};
}

inline std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void write_text(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

// Replaces the first `from` in a file by `to`; the test fails when it is not there.
inline void replace_in_file(const std::filesystem::path& file, const std::string& from, const std::string& to) {
  std::string text = read_text(file);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " not in " << file;
  text.replace(at, from.size(), to);
  write_text(file, text);
}

// The line (from 1) of the first line of `file` holding `text`, 0 when none does.
inline int line_of(const std::filesystem::path& file, const std::string& text) {
  std::istringstream lines(read_text(file));
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    if (line.find(text) != std::string::npos) return n;
  }
  return 0;
}

// The message of the AuthorError that `body` throws; a failure when it throws none.
inline std::string author_error(const std::function<void()>& body) {
  try {
    body();
  } catch (const authoring::AuthorError& e) {
    return e.what();
  }
  ADD_FAILURE() << "no AuthorError";
  return {};
}

}  // namespace vorn2::test
