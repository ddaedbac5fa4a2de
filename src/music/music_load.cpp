#include <string>

#include "music/music_player.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "startup/engine.h"
#include "text/data_files.h"

namespace vorn2 {

namespace {
constexpr std::size_t DIGIT_POSITION = 5;
constexpr std::uint16_t HEADER_BYTES = 5;
}  // namespace

void music_load(Engine& e) {
  Machine& m = e.machine;
  std::string name = "music0.bin";
  put_chapter_digit(e, name, DIGIT_POSITION);
  const std::uint16_t handle = open_data_file(e, name);
  std::uint8_t* block = conventional(m, e.music.music_block, MUSIC_BLOCK_PARAGRAPHS * 16);
  dos_read(m, handle, block, HEADER_BYTES);
  const DosResult read = dos_read(m, handle, block, TUNE_MAX_BYTES);
  // A failed read counts as no bytes; the block keeps the rest of the previous tune.
  e.music.music_length = read.carry ? 0 : read.value;
  dos_close(m, handle);
}

}  // namespace vorn2
