#include "files/data_files.h"

#include "core/data_file_names.h"
#include "core/engine.h"
#include "display/display_driver.h"
#include "display/text_cursor.h"
#include "input/keyboard.h"
#include "platform/dos.h"

namespace vorn2 {

namespace {

// A chapter's picture files, the presentation and the pictures, have their digit in one place.
constexpr std::size_t PICTURE_DIGIT_POSITION = digit_position(PICTURES_FILE);
static_assert(digit_position(PRESENTATION_FILE) == PICTURE_DIGIT_POSITION);

}  // namespace

void put_chapter_digit(const Engine& e, std::string& name, std::size_t position) {
  if (position < name.size()) name[position] = static_cast<char>('0' + e.game.chapter);
}

std::uint16_t open_data_file(Engine& e, const std::string& name) {
  for (;;) {
    const DosResult open = dos_open_read(e.machine, name);
    if (!open.carry) return open.value;
    // Whatever the error: the prompt takes one key, and one more before the next try.
    clear_text_window(e);
    show_disk_error(e);
    e.input.disk_prompt_showing = true;
    wait_input(e);
    e.input.disk_prompt_showing = false;
  }
}

std::uint16_t read_data(Engine& e, std::uint16_t handle, std::uint8_t* dest, std::uint16_t count) {
  const DosResult read = dos_read(e.machine, handle, dest, count);
  return read.carry ? 0 : read.value;
}

void show_disk_error(Engine& e) {
  clear_text_window(e);
  set_text_cursor(e, 19, 11);
  print_string(e, " - ERREUR DISQUETTE- ");
  set_text_cursor(e, 21, 11);
  print_string(e, " - TAPEZ UNE TOUCHE- ");
  e.input.disk_prompt_showing = true;
  wait_input(e);
  e.input.disk_prompt_showing = false;
}

void load_picture_file(Engine& e, std::string name) {
  if (name != TITLE_PICTURE_FILE) put_chapter_digit(e, name, PICTURE_DIGIT_POSITION);
  const std::uint16_t handle = open_data_file(e, name);
  // The header goes where the picture then goes; the main read overwrites it.
  read_data(e, handle, e.game.picture_file_buffer, DATA_FILE_HEADER_BYTES);
  read_data(e, handle, e.game.picture_file_buffer, PICTURE_FILE_BUFFER_SIZE);
  dos_close(e.machine, handle);
}

}  // namespace vorn2
