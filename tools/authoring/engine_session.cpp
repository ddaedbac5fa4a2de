/*
 * Runs the engine's own decoders on story and picture data without playing the game. A session
 * owns the machine, the engine and the buffers that the game state points into. Story data is
 * decoded by decode_story alone, while the frame functions read the picture buffer, so
 * put_picture_file or an engine load must fill it before they are called.
 */
#include "engine_session.h"

#include <algorithm>

#include "core/story_tables.h"
#include "display/display_driver.h"
#include "files/data_files.h"
#include "files/memory_blocks.h"
#include "picture/pictures.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "platform/video_card.h"
#include "text/story_data.h"

namespace vorn2::authoring {

namespace {

// A frame starts with three bytes, two of which give its size, then holds two packed streams with
// GAP_BYTES between them.
constexpr std::uint32_t FRAME_SIZE_BYTES = 3;
constexpr std::uint32_t GAP_BYTES = 2;

MachineConfig config_for(const std::filesystem::path& game_folder, char letter) {
  MachineConfig config;
  config.game_folder = game_folder;
  config.save_folder = game_folder;
  config.video_card = video_card_for_letter(letter);
  return config;
}

// No save folder: the reads find the source's files only.
MachineConfig config_for(std::shared_ptr<const GameSource> game, char letter) {
  MachineConfig config;
  config.game_sources = {std::move(game)};
  config.save_folder.clear();
  config.video_card = video_card_for_letter(letter);
  return config;
}

// The bytes decode_frame reads of the packed stream at `place` for `count`
// decoded bytes, up to the end of the packet that gives the last one.
std::uint32_t stream_end(EngineSession& s, std::uint32_t place, std::uint32_t count) {
  PackedStream stream{place, 0};
  for (std::uint32_t i = 0; i < count; ++i) next_packed_byte(s.engine, stream);
  // The place still names the packet that gave the last byte, so its own length must be added. A
  // packet with a nonzero first byte takes two bytes; after a zero first byte comes a count of the
  // bytes that follow, so 00h 05h at place 100 ends at 107.
  const std::uint8_t* packet = s.picture_file_buffer.data() + stream.place;
  return stream.place + (packet[0] != 0 ? 2u : 2u + packet[1]);
}

}  // namespace

EngineSession::EngineSession(const std::filesystem::path& game_folder, char letter)
    : EngineSession(config_for(game_folder, letter), letter) {}

EngineSession::EngineSession(std::shared_ptr<const GameSource> game, char letter)
    : EngineSession(config_for(std::move(game), letter), letter) {}

EngineSession::EngineSession(const MachineConfig& config, char letter)
    : machine(config),
      engine(machine),
      tables(STORY_TABLES_BYTES, 0),
      picture_file_buffer(PICTURE_FILE_BUFFER_SIZE, 0),
      flags(FLAG_COUNT, 0) {
  select_driver(engine, letter);
  allocate_memory_blocks(engine);
  GameState& g = engine.game;
  // The four tables lie end to end in one vector, so decode_story can fill, copy and compare them
  // in one go. The engine holds raw pointers into these vectors, which must therefore never be
  // resized.
  g.person_table = tables.data();
  g.animation_table = g.person_table + PERSON_TABLE_BYTES;
  g.zone_table = g.animation_table + ANIMATION_TABLE_BYTES;
  g.etat_table = g.zone_table + ZONE_TABLE_BYTES;
  g.picture_file_buffer = picture_file_buffer.data();
  g.story_flags = flags.data();
}

bool game_file_exists(EngineSession& s, const std::string& name) {
  const DosResult open = dos_open_read(s.machine, name);
  if (open.carry) return false;
  // Only the answer matters, so the handle is given back at once.
  dos_close(s.machine, open.value);
  return true;
}

DecodedStory decode_story(EngineSession& s, std::span<const std::uint8_t> stream) {
  // Bytes past the size of the stream block are dropped.
  const std::size_t length = std::min<std::size_t>(stream.size(), STORY_STREAM_BYTES);
  std::uint8_t* block = conventional(s.machine, s.engine.game.story_stream_block, STORY_STREAM_BYTES);
  std::copy_n(stream.begin(), length, block);
  // Filled twice, over zeros and over FFh: the bytes the data never reaches
  // keep what they held, so the first byte that differs is where it ended.
  std::vector<std::uint8_t> runs[2];
  for (int run = 0; run < 2; ++run) {
    std::fill(s.tables.begin(), s.tables.end(), run == 0 ? 0x00 : 0xFF);
    // The first run uses up the stream, so the second must start again from the same state, with
    // no zeros left over from a run.
    s.engine.text.story_position = 0;
    s.engine.text.story_length = static_cast<std::uint16_t>(length);
    s.engine.text.pending_zeros = 0;
    GameState& g = s.engine.game;
    // The order is part of the format: a run of zeros can begin in one table and go on in the
    // next.
    fill_story_table(s.engine, g.person_table, PERSON_TABLE_BYTES);
    fill_story_table(s.engine, g.animation_table, ANIMATION_TABLE_BYTES);
    fill_story_table(s.engine, g.zone_table, ZONE_TABLE_BYTES);
    fill_story_table(s.engine, g.etat_table, ETAT_TABLE_BYTES);
    runs[run] = s.tables;
  }
  const auto differ = std::mismatch(runs[0].begin(), runs[0].end(), runs[1].begin());
  // The stream 41h 00h 03h 42h decodes to five bytes, so the runs first differ at index 5, which
  // is the length returned. When the data fills all the tables they never differ, and the length
  // is the full size.
  return {runs[0], static_cast<int>(differ.first - runs[0].begin())};
}

void put_picture_file(EngineSession& s, std::span<const std::uint8_t> content) {
  const std::size_t length = std::min<std::size_t>(content.size(), PICTURE_FILE_BUFFER_SIZE);
  // Clears what a longer file before this one may have left behind the new content.
  std::fill(s.picture_file_buffer.begin(), s.picture_file_buffer.end(), 0);
  std::copy_n(content.begin(), length, s.picture_file_buffer.begin());
}

std::optional<Image> decode_frame_image(EngineSession& s, std::uint32_t offset) {
  decode_frame(s.engine, offset);
  const int w = s.engine.picture.frame_width;
  const int h = s.engine.picture.frame_height;
  // A width of 0 means that there is no image to give.
  if (w == 0) return std::nullopt;
  Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h))};
  const std::uint8_t* block = conventional(s.machine, s.engine.game.picture_block, static_cast<std::size_t>(w / 2 * h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The block holds strips 8 pixels wide, one after another, with 4 bytes a row and two pixels
      // a byte, the left one in the high nibble. For h = 10, the pixel x = 13, y = 2 is in byte 40
      // + 8 + 2 = 50, low nibble.
      const std::uint8_t b = block[(x / 8) * 4 * h + 4 * y + (x % 8) / 2];
      image.at(x, y) = static_cast<std::uint8_t>(x % 2 == 0 ? b >> 4 : b & 0x0F);
    }
  }
  return image;
}

FrameParts frame_parts(EngineSession& s, std::uint32_t offset) {
  const std::uint8_t* frame = s.picture_file_buffer.data() + offset;
  // Both size bytes are stored one too low: 3 and 4 give 4 * 8 * 5 = 160 decoded bytes, and each
  // of the two streams yields that many.
  const std::uint32_t count = (frame[1] + 1u) * 8u * (frame[2] + 1u);
  const std::uint32_t pixels_end = stream_end(s, offset + FRAME_SIZE_BYTES, count);
  return {pixels_end, stream_end(s, pixels_end + GAP_BYTES, count)};
}

// The end is a place in the buffer, not a length, hence the subtraction.
std::uint32_t frame_length(EngineSession& s, std::uint32_t offset) { return frame_parts(s, offset).end - offset; }

std::uint32_t frame_place(EngineSession& s, int slot, bool first_at_start) {
  // Here the first frame is taken to lie right behind the index, without asking frame_offset.
  if (slot == 1 && first_at_start) return FRAME_INDEX_BYTES;
  return frame_offset(s.engine, slot);
}

}  // namespace vorn2::authoring
