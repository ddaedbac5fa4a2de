/*
 * Puts DATA_FILE_HEADER_BYTES zeros before a file's content; empty content gives the header alone.
 */
#include "data_header.h"

#include <algorithm>

namespace vorn2::authoring {

std::vector<std::uint8_t> with_data_header(const std::vector<std::uint8_t>& content) {
  std::vector<std::uint8_t> file(DATA_FILE_HEADER_BYTES + content.size(), 0);
  std::copy(content.begin(), content.end(), file.begin() + DATA_FILE_HEADER_BYTES);
  return file;
}

}  // namespace vorn2::authoring
