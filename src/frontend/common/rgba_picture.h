#pragma once
#include <cstdint>
#include <vector>

namespace vorn2 {

struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top first
};

}  // namespace vorn2
