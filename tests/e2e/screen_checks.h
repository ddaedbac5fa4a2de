#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "display/font.h"
#include "platform/adapter.h"
#include "platform/adapters/ega_adapter.h"
#include "support/png_file.h"

namespace vorn2::test {

// Colour number of logical pixel (x, y) in an EGA memory dump (planes 0-3 of
// 65536 bytes, 640 x 200 display pixels, each logical pixel two of them), or
// -1 when its two display pixels differ.
inline int ega_logical_pixel(const std::vector<std::uint8_t>& vram, int x, int y) {
  int colours[2] = {0, 0};
  for (int half = 0; half < 2; ++half) {
    const int display_x = 2 * x + half;
    const std::size_t byte = static_cast<std::size_t>(80 * y + display_x / 8);
    for (int p = 0; p < 4; ++p) {
      colours[half] |= ((vram[p * EgaAdapter::PLANE_BYTES + byte] >> (7 - display_x % 8)) & 1) << p;
    }
  }
  return colours[0] == colours[1] ? colours[0] : -1;
}

// Whether the character codes of `text` stand in an EGA memory dump as the
// font's glyphs in `colour` over colour 0, from cell (row, column) on; empty
// when they do, else the first pixel that differs.
inline std::string text_mismatch(const std::vector<std::uint8_t>& vram, int row, int column, std::string_view text,
                                 int colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int glyph = static_cast<std::uint8_t>(text[i]) - FONT_FIRST_CODE;
    for (int k = 0; k < 8; ++k) {
      const std::uint8_t bits = FONT[static_cast<std::size_t>(glyph * 8 + k)];
      for (int b = 0; b < 8; ++b) {
        const int x = 8 * (column + static_cast<int>(i)) + b;
        const int y = 8 * row + k;
        const int expected = (bits >> (7 - b)) & 1 ? colour : 0;
        const int found = ega_logical_pixel(vram, x, y);
        if (found != expected) {
          return "character " + std::to_string(i) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                 "): colour " + std::to_string(found) + ", expected " + std::to_string(expected);
        }
      }
    }
  }
  return "";
}

// Compares a screenshot with its reference image in tests/e2e/reference,
// pixel for pixel; on a difference the screenshot is kept in the temporary
// folder under the reference's name, to be looked at.
inline std::string reference_mismatch(const std::filesystem::path& shot, const std::string& name) {
  const std::filesystem::path reference = std::filesystem::path(VORN2_SOURCE_DIR) / "tests/e2e/reference" / name;
  const RgbImage expected = read_png(reference);
  const RgbImage found = read_png(shot);
  if (!found.rgb.empty() && expected.width == found.width && expected.height == found.height &&
      expected.rgb == found.rgb) {
    return "";
  }
  const std::filesystem::path kept = std::filesystem::temp_directory_path() / ("vorn2_actual_" + name);
  std::error_code ignored;
  std::filesystem::copy_file(shot, kept, std::filesystem::copy_options::overwrite_existing, ignored);
  return name + " differs from " + reference.string() + "; the screenshot is in " + kept.string();
}

}  // namespace vorn2::test
