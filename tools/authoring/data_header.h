#pragma once
#include <cstdint>
#include <vector>

#include "files/data_files.h"

namespace vorn2::authoring {

// `content` behind a header of zeros.
std::vector<std::uint8_t> with_data_header(const std::vector<std::uint8_t>& content);

}  // namespace vorn2::authoring
