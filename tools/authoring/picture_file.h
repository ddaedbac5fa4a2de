#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "picture/pictures.h"

namespace vorn2::authoring {

// The engine loads at most this many bytes after the header: index and frames.
inline constexpr int PICTURE_FILE_LIMIT = PICTURE_FILE_BUFFER_SIZE;

// A picture file: the 5-byte header, the index of 128 big-endian offsets
// (entry k gives frame k + 1, from the start of the frame data) and the
// frames. frames[k] is frame k + 1; an empty one takes no room and its entry
// is 0. Throws AuthorError naming `file` when index and frames pass the limit.
std::vector<std::uint8_t> build_picture_file(const std::vector<std::vector<std::uint8_t>>& frames,
                                             const std::string& file);

}  // namespace vorn2::authoring
