#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace vorn2::authoring {

// Every ".bin" data file begins with 5 bytes that the engine never reads.
inline constexpr int DATA_HEADER_BYTES = 5;

// `content` behind a header of zeros.
inline std::vector<std::uint8_t> with_data_header(const std::vector<std::uint8_t>& content) {
  std::vector<std::uint8_t> file(DATA_HEADER_BYTES + content.size(), 0);
  std::copy(content.begin(), content.end(), file.begin() + DATA_HEADER_BYTES);
  return file;
}

}  // namespace vorn2::authoring
