#pragma once
#include <cstdint>
#include <vector>

namespace vorn2::authoring {

// Every ".bin" data file begins with 5 bytes that the engine never reads.
inline constexpr int DATA_HEADER_BYTES = 5;

// `content` behind a header of zeros.
std::vector<std::uint8_t> with_data_header(const std::vector<std::uint8_t>& content);

}  // namespace vorn2::authoring
