#pragma once
#include <cstdint>

namespace vorn2 {

struct Engine;

// One packed stream being read: a place in picture_file_buffer and the bytes
// already taken from the packet there.
struct PackedStream {
  std::uint32_t place = 0;
  std::uint16_t taken = 0;
};

// A picture file's frame index: 128 big-endian offsets, frame n's at entry n - 1.
inline constexpr int FRAME_INDEX_ENTRIES = 128;
inline constexpr int FRAME_INDEX_BYTES = 2 * FRAME_INDEX_ENTRIES;

std::uint8_t next_packed_byte(Engine& e, PackedStream& stream);
// Decodes the frame at `frame` (an offset in picture_file_buffer) into picture_block.
void decode_frame(Engine& e, std::uint32_t frame);
void store_strip(Engine& e, std::uint32_t offset);
// The colour table (0 or 1) that chapter `chapter` shows its pictures with.
std::int16_t colour_table_of_chapter(std::int16_t chapter);
void select_colour_table(Engine& e);
void show_presentation(Engine& e);
void load_chapter_media(Engine& e);
void show_title_picture(Engine& e);
// Offset in picture_file_buffer of frame n (1..128) of the chapter picture file.
std::uint32_t frame_offset(const Engine& e, int n);

}  // namespace vorn2
