/*
 * Checks one frame by decoding it as the engine would, then comparing where its streams end with
 * where the next frame starts. A frame that fails to decode yields one finding and a default
 * FrameCheck; the later checks add findings but still return the size, which callers need to test
 * positions.
 */
#include "check_pictures.h"

#include <algorithm>
#include <vector>

#include "picture/pictures.h"

namespace vorn2::studio {

namespace {

// Where the packets from `place` that give `count` bytes end, or nothing when
// they leave the buffer first.
std::optional<std::uint32_t> packets_end(const std::vector<std::uint8_t>& buffer, std::uint32_t place,
                                         std::uint32_t count) {
  // A nonzero first byte is a run: 03h and a value give 3 bytes and take 2. A zero is a literal:
  // 00h 04h and four bytes give 4 and take 6. An empty literal gives nothing but still moves on by
  // 2, so the loop ends.
  while (count > 0) {
    if (place + 2 > buffer.size()) return std::nullopt;
    const std::uint32_t length = buffer[place] != 0 ? buffer[place] : buffer[place + 1];
    // The last packet may give more than is still wanted; the minimum keeps the unsigned count
    // from wrapping.
    count -= std::min(length, count);
    place += buffer[place] != 0 ? 2 : 2 + length;
  }
  return place;
}

// Where the next frame of the file starts after `place`, or the file's end.
std::uint32_t next_start(authoring::EngineSession& s, std::uint32_t place, std::size_t content_size) {
  // The index need not list frames in file order, so the smallest start beyond this frame is
  // sought, with the file's end as the limit.
  auto next = static_cast<std::uint32_t>(content_size);
  std::vector<std::uint32_t> starts{FRAME_INDEX_BYTES};
  for (int n = 1; n <= FRAME_INDEX_ENTRIES; ++n) starts.push_back(frame_offset(s.engine, n));
  for (std::uint32_t start : starts) {
    if (start > place) next = std::min(next, start);
  }
  return next;
}

}  // namespace

FrameCheck check_frame(authoring::EngineSession& s, std::uint32_t place, std::size_t content_size,
                       const std::string& file, const std::string& place_name, Findings& findings) {
  const std::optional<authoring::Image> image = authoring::decode_frame_image(s, place);
  if (!image) {
    findings.add(file, place_name,
                 "the engine does not draw this frame: it breaks the frame limits (at most 40 strips and "
                 "200 rows, pixel packets that add up to the frame, both streams inside the file)");
    return {};
  }
  const authoring::FrameParts parts = authoring::frame_parts(s, place);
  if (parts.end > content_size) {
    findings.add(file, place_name,
                 "the frame runs past the end of the file, where the engine reads what an earlier file left");
  }
  const std::vector<std::uint8_t>& b = s.picture_file_buffer;
  if (b[parts.pixels_end] == 0 && b[parts.pixels_end + 1] == 0) {
    const std::uint32_t next = next_start(s, place, content_size);
    // One colour byte covers 8 pixels of a row, so a frame of 64 x 10 has 80.
    const std::uint32_t count = static_cast<std::uint32_t>(image->width / 8 * image->height);
    // The 4 steps over the two zero bytes and then the two uninterpreted bytes that would follow
    // them.
    const std::optional<std::uint32_t> skipped = packets_end(b, parts.pixels_end + 4, count);
    // Two zeros alone prove nothing, as the uninterpreted bytes may be zero. It counts when the
    // engine's reading misses the next start and the shifted reading meets it exactly.
    if (parts.end != next && skipped == next) {
      findings.add(file, place_name,
                   "the pixel stream ends in an empty literal (00h 00h); the engine takes it for the two "
                   "uninterpreted bytes and reads the colour stream two bytes early");
    }
  }
  return {true, image->width, image->height};
}

}  // namespace vorn2::studio
