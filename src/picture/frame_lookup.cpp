#include "core/engine.h"
#include "picture/pictures.h"

namespace vorn2 {

// A number outside 1..128 has no index entry: it gives the end of
// picture_file_buffer, which decode_frame rejects.
std::uint32_t frame_offset(const Engine& e, int n) {
  if (n < 1 || n > FRAME_INDEX_ENTRIES) return PICTURE_FILE_BUFFER_SIZE;
  const std::uint8_t* entry = e.game.picture_file_buffer + 2 * (n - 1);
  return FRAME_INDEX_BYTES + (std::uint32_t{entry[0]} << 8 | entry[1]);
}

}  // namespace vorn2
