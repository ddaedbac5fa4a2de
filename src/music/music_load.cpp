#include <string>

#include "core/data_file_names.h"
#include "core/engine.h"
#include "files/data_files.h"
#include "music/music_player.h"
#include "platform/dos.h"
#include "platform/memory.h"

namespace vorn2 {

void music_load(Engine& e) {
  std::string name(TUNE_FILE);
  put_chapter_digit(e, name, digit_position(TUNE_FILE));
  const std::uint16_t handle = open_data_file(e, name);
  std::uint8_t* block = conventional(e.machine, e.music.music_block, MUSIC_BLOCK_PARAGRAPHS * 16);
  // The header goes where the tune then goes; the main read overwrites it.
  read_data(e, handle, block, DATA_FILE_HEADER_BYTES);
  e.music.music_length = read_data(e, handle, block, TUNE_MAX_BYTES);
  dos_close(e.machine, handle);
}

}  // namespace vorn2
