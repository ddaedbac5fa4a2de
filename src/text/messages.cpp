#include "text/messages.h"

#include <string>

#include "core/data_file_names.h"
#include "core/engine.h"
#include "display/display_driver.h"
#include "display/font.h"
#include "display/text_cursor.h"
#include "files/data_files.h"
#include "input/pointer.h"
#include "platform/dos.h"
#include "platform/memory.h"

namespace vorn2 {

namespace {

constexpr std::uint8_t COLOUR_HIGH_BASE = 0x70;
constexpr std::uint8_t COLOUR_LOW_BASE = 0x38;
constexpr std::uint8_t ROW_BASE = 0x40;
constexpr std::uint8_t COLUMN_BASE = 0x41;

std::uint8_t* text_block(Engine& e) { return conventional(e.machine, e.game.text_block, TEXT_BLOCK_BYTES); }

bool pointer_handled(const GameState& g) { return g.replay_active == 0 && g.title_phase == 0; }

// Colour bytes 38h..47h and 70h..7Fh give indices 0..15; set_text_colour
// leaves the colour as it is for any index outside the map.
void apply_colour_byte(Engine& e, std::uint8_t b) {
  set_text_colour(e, b >= COLOUR_HIGH_BASE ? b - COLOUR_HIGH_BASE : b - COLOUR_LOW_BASE);
}

// Rows and columns are taken as the bytes give them; the driver draws nothing
// for a cell outside the grid.
void apply_position_bytes(Engine& e, std::uint8_t r, std::uint8_t c) {
  TextState& t = e.text;
  t.text_row = t.line_row = static_cast<std::int16_t>(r - ROW_BASE);
  t.text_column = t.line_column = static_cast<std::int16_t>(c - COLUMN_BASE);
}

// Reads at most `count` bytes of a text file to `offset` of text_block, after
// its header; the number of bytes read.
std::uint16_t read_text_file(Engine& e, const std::string& name, std::uint16_t offset, std::uint16_t count) {
  std::uint8_t* dest = text_block(e) + offset;
  const std::uint16_t handle = open_data_file(e, name);
  read_data(e, handle, dest, DATA_FILE_HEADER_BYTES);
  const std::uint16_t length = read_data(e, handle, dest, count);
  dos_close(e.machine, handle);
  return length;
}

// Each end code in the bytes from `first` on records the start of the next
// message, from index entry `entry` + 1 on.
void index_messages(Engine& e, int entry, std::uint16_t first, std::uint16_t length) {
  auto& index = e.text.message_index;
  index[entry] = first;
  const std::uint8_t* block = text_block(e);
  int k = entry + 1;
  for (int j = first; j < first + length && k < MESSAGE_INDEX_ENTRIES; ++j) {
    if (block[j] == CODE_END) index[k++] = static_cast<std::uint16_t>(j + 1);
  }
}

}  // namespace

std::uint8_t text_byte(Engine& e, std::uint16_t offset) {
  return offset < TEXT_BLOCK_BYTES ? text_block(e)[offset] : CODE_END;
}

void print_text(Engine& e, std::uint16_t offset) {
  const bool hide = pointer_handled(e.game);
  if (hide) hide_pointer(e);
  int at = offset;
  while (at < TEXT_BLOCK_BYTES) {
    const std::uint8_t b = text_byte(e, static_cast<std::uint16_t>(at++));
    if (b == CODE_END) break;
    if (b == CODE_NEW_LINE) {
      text_new_line(e);
    } else if (b == CODE_COLOUR) {
      if (at + 1 > TEXT_BLOCK_BYTES) break;
      apply_colour_byte(e, text_byte(e, static_cast<std::uint16_t>(at)));
      at += 1;
    } else if (b == CODE_POSITION) {
      if (at + 2 > TEXT_BLOCK_BYTES) break;
      apply_position_bytes(e, text_byte(e, static_cast<std::uint16_t>(at)),
                           text_byte(e, static_cast<std::uint16_t>(at + 1)));
      at += 2;
    } else {
      // A code outside 32..230 names no glyph of the font: the driver draws nothing for it.
      draw_glyph(e, static_cast<std::uint16_t>(b - FONT_FIRST_CODE));
    }
  }
  if (hide) show_pointer(e);
}

void show_message(Engine& e, int n) {
  if (n < 1 || n > LAST_MESSAGE) return;
  if (n == PROMPT_MESSAGE && e.game.prompt_active == 0) return;
  set_text_colour(e, 15);
  print_text(e, e.text.message_index[n - 1]);
  if (e.message_shown) e.message_shown(n);
}

void load_common_texts(Engine& e) {
  const std::uint16_t length = read_text_file(e, std::string(COMMON_TEXTS_FILE), 0, COMMON_TEXT_MAX);
  e.text.common_text_length = length;
  index_messages(e, 0, 0, length);
}

void load_chapter_texts(Engine& e) {
  std::string name(CHAPTER_TEXTS_FILE);
  put_chapter_digit(e, name, digit_position(CHAPTER_TEXTS_FILE));
  const std::uint16_t first = e.text.common_text_length;
  const std::uint16_t length = read_text_file(e, name, first, CHAPTER_TEXT_MAX);
  index_messages(e, COMMON_MESSAGES, first, length);  // after the common texts
}

}  // namespace vorn2
