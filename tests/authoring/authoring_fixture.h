#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "authoring/author_error.h"
#include "authoring/image.h"
#include "support/indexed_png.h"

namespace vorn2::test {

inline std::filesystem::path example_source() { return std::filesystem::path(VORN2_SOURCE_DIR) / "docs" / "example"; }

// Writes `image` as an indexed PNG.
inline void write_indexed_png(const std::filesystem::path& file, const authoring::Image& image) {
  write_indexed_png(file, image.width, image.height, [&](int x, int y) { return image.at(x, y); });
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
