/*
 * Lays frames out one after another behind an index of their offsets and puts the data header in
 * front. Frame k + 1 has the index entry at bytes 2k and 2k + 1.
 */
#include "picture_file.h"

#include "author_error.h"
#include "data_header.h"

namespace vorn2::authoring {

std::vector<std::uint8_t> build_picture_file(const std::vector<std::vector<std::uint8_t>>& frames,
                                             const std::string& file) {
  if (frames.size() > FRAME_INDEX_ENTRIES) {
    throw AuthorError({file, 0, "frames"},
                      "a picture file holds at most 128 frames, not " + std::to_string(frames.size()));
  }
  std::vector<std::uint8_t> content(FRAME_INDEX_BYTES, 0);
  for (std::size_t k = 0; k < frames.size(); ++k) {
    // An empty frame takes no room and its entry stays 0, the same value as the first stored
    // frame's.
    if (frames[k].empty()) continue;
    const std::size_t offset = content.size() - FRAME_INDEX_BYTES;
    if (offset + frames[k].size() + FRAME_INDEX_BYTES > PICTURE_FILE_LIMIT) {
      // Adds up all the frames, so the error tells the full size and not just the point where the
      // limit was passed.
      std::size_t total = FRAME_INDEX_BYTES;
      for (const auto& f : frames) total += f.size();
      throw AuthorError({file, 0, "frames"}, "index and frames take " + std::to_string(total) +
                                                 " bytes; the limit is " + std::to_string(PICTURE_FILE_LIMIT));
    }
    // Offsets count from the end of the index, high byte first: after a first frame of 300 bytes
    // the second gets 0x01, 0x2C.
    content[2 * k] = static_cast<std::uint8_t>(offset >> 8);
    content[2 * k + 1] = static_cast<std::uint8_t>(offset & 0xFF);
    content.insert(content.end(), frames[k].begin(), frames[k].end());
  }
  return with_data_header(content);
}

}  // namespace vorn2::authoring
