#pragma once
#include <cstdint>
#include <vector>

namespace vorn2 {

struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top first
};

// The program's icon, built into it; empty if it cannot be read.
RgbaPicture window_icon();

}  // namespace vorn2
