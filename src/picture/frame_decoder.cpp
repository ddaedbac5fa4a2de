#include <algorithm>
#include <cstring>
#include <optional>

#include "core/engine.h"
#include "picture/pictures.h"
#include "platform/memory.h"

namespace vorn2 {

namespace {

constexpr std::uint32_t BUFFER_BYTES = PICTURE_FILE_BUFFER_SIZE;
constexpr std::uint32_t MAX_STRIPS = 40;
constexpr std::uint32_t MAX_ROWS = 200;
constexpr std::uint32_t FRAME_HEADER_BYTES = 3;
constexpr std::uint32_t GAP_BYTES = 2;  // between the pixel and the colour stream

// Steps over the packets of the stream at `place` until they have given
// `count` bytes, checking that every byte next_packed_byte will read there
// lies inside picture_file_buffer. With `exact`, the packets must give exactly
// `count` bytes, as the search for the colour stream needs. Returns the place
// after the last packet, or nothing when the stream breaks these rules.
std::optional<std::uint32_t> walk_packets(const std::uint8_t* buffer, std::uint32_t place, std::uint32_t count,
                                          bool exact) {
  while (count > 0) {
    if (place + 2 > BUFFER_BYTES) return std::nullopt;
    const bool repeat = buffer[place] != 0;
    const std::uint32_t length = repeat ? buffer[place] : buffer[place + 1];
    if (exact && length > count) return std::nullopt;
    const std::uint32_t used = std::min(length, count);
    if (!repeat && place + 2 + used > BUFFER_BYTES) return std::nullopt;
    count -= used;
    place += repeat ? 2 : 2 + length;
  }
  return place;
}

void build_pixel_pairs(PictureState& p, std::uint8_t colour_byte) {
  const auto a = static_cast<std::uint8_t>((colour_byte & 0x07) | ((colour_byte >> 4) & 0x08));
  const auto b = static_cast<std::uint8_t>((colour_byte >> 3) & 0x0F);
  p.pixel_pairs = {static_cast<std::uint8_t>(a << 4 | a), static_cast<std::uint8_t>(a << 4 | b),
                   static_cast<std::uint8_t>(b << 4 | a), static_cast<std::uint8_t>(b << 4 | b)};
  p.pixel_pairs_colour = colour_byte;
}

}  // namespace

std::uint8_t next_packed_byte(Engine& e, PackedStream& stream) {
  const std::uint8_t* buffer = e.game.picture_file_buffer;
  for (;;) {
    const std::uint8_t* packet = buffer + stream.place;
    if (packet[0] != 0) {
      if (stream.taken < packet[0]) {
        ++stream.taken;
        return packet[1];
      }
      stream.place += 2;
    } else {
      if (stream.taken < packet[1]) return packet[2 + stream.taken++];
      stream.place += 2u + packet[1];
    }
    stream.taken = 0;
  }
}

void store_strip(Engine& e, std::uint32_t offset) {
  const PictureState& p = e.picture;
  const std::uint32_t rows = p.strip_buffer[0] | std::uint32_t{p.strip_buffer[1]} << 8;
  const std::uint32_t bytes = 4 * rows;
  std::uint8_t* block = conventional(e.machine, e.game.picture_block, offset + bytes);
  std::memcpy(block + offset, p.strip_buffer.data() + 2, bytes);
}

// A frame that breaks the limits is rejected before anything is written:
// frame_width and frame_height become 0, so that nothing is drawn, and
// picture_block keeps what it held. The limits: the frame header inside
// picture_file_buffer; at most 40 strips and 200 rows, within picture_block;
// pixel packets that add up to exactly strips x rows bytes; both streams
// inside picture_file_buffer for all the bytes they must give.
void decode_frame(Engine& e, std::uint32_t frame) {
  PictureState& p = e.picture;
  const std::uint8_t* buffer = e.game.picture_file_buffer;
  p.frame_width = 0;
  p.frame_height = 0;
  if (frame > BUFFER_BYTES - FRAME_HEADER_BYTES) return;
  const std::uint32_t strips = buffer[frame + 1] + 1u;
  const std::uint32_t rows = 8 * (buffer[frame + 2] + 1u);
  const std::uint32_t block_bytes = std::uint32_t{e.display.picture_block_size} * 16;
  if (strips > MAX_STRIPS || rows > MAX_ROWS || 4 * strips * rows > block_bytes) return;
  const std::uint32_t count = strips * rows;
  const std::optional<std::uint32_t> pixel_end = walk_packets(buffer, frame + FRAME_HEADER_BYTES, count, true);
  if (!pixel_end) return;
  const std::uint32_t colour_start = *pixel_end + GAP_BYTES;
  if (!walk_packets(buffer, colour_start, count, false)) return;

  p.frame_width = static_cast<std::int16_t>(8 * strips);
  p.frame_height = static_cast<std::int16_t>(rows);
  p.strip_buffer[0] = static_cast<std::uint8_t>(rows & 0xFF);
  p.strip_buffer[1] = static_cast<std::uint8_t>(rows >> 8);
  PackedStream pixels{frame + FRAME_HEADER_BYTES, 0};
  PackedStream colours{colour_start, 0};
  std::uint32_t destination = 0;
  for (std::uint32_t s = 0; s < strips; ++s) {
    std::uint8_t* row = p.strip_buffer.data() + 2;
    for (std::uint32_t r = 0; r < rows; ++r, row += 4) {
      const std::uint8_t bits = next_packed_byte(e, pixels);
      const std::uint8_t colour_byte = next_packed_byte(e, colours);
      if (colour_byte != p.pixel_pairs_colour) build_pixel_pairs(p, colour_byte);
      for (int k = 0; k < 4; ++k) row[k] = p.pixel_pairs[(bits >> (6 - 2 * k)) & 3];
    }
    store_strip(e, destination);
    destination += 4 * rows;
  }
}

}  // namespace vorn2
