#include "save/saved_games.h"

#include <optional>
#include <string_view>

#include "display/display_driver.h"
#include "input/keyboard.h"
#include "platform/dos.h"
#include "core/engine.h"
#include "core/story_tables.h"
#include "files/data_files.h"

namespace vorn2 {

namespace {

constexpr std::uint8_t ESCAPE = 0x1B;
constexpr std::uint8_t GLYPH_OF_CHARACTER = 0x20;  // glyph index = character code - 20h

// Asks for the slot and echoes its digit; the file name of the slot, or
// nothing after Escape.
std::optional<std::string_view> ask_for_slot(Engine& e) {
  const std::uint8_t digit = wait_digit_or_escape(e);
  if (digit == ESCAPE) return std::nullopt;
  draw_glyph(e, static_cast<std::uint16_t>(digit - GLYPH_OF_CHARACTER));
  auto& name = e.save.save_file_name;
  name[SLOT_DIGIT_POSITION] = static_cast<char>(digit);
  return std::string_view(name.data(), SLOT_DIGIT_POSITION + 1);
}

// True when DOS took all `count` bytes.
bool write_whole(Machine& m, std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count) {
  const DosResult write = dos_write(m, handle, bytes, count);
  return !write.carry && write.value == count;
}

bool write_word(Machine& m, std::uint16_t handle, std::int16_t value) {
  const auto v = static_cast<std::uint16_t>(value);
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8)};
  return write_whole(m, handle, bytes, 2);
}

// A word read from a short file keeps the bytes the file does not reach.
void read_word(Engine& e, std::uint16_t handle, std::int16_t& value) {
  const auto v = static_cast<std::uint16_t>(value);
  std::uint8_t bytes[2] = {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8)};
  read_data(e, handle, bytes, 2);
  value = read_le16(bytes);
}

}  // namespace

// The nine fields go out one write each, in the order of the file. A write
// that comes up short (a full disk) or a close that cannot keep the file
// fails the save like a create that fails: the platform then drops the new
// file, so the slot's earlier save stays whole, and the player is told.
SaveOutcome save_game(Engine& e) {
  const auto name = ask_for_slot(e);
  if (!name) return SaveOutcome::Escaped;
  Machine& m = e.machine;
  const DosResult create = dos_create(m, *name);
  if (create.carry) {
    show_disk_error(e);
    return SaveOutcome::DiskError;
  }
  const std::uint16_t h = create.value;
  GameState& g = e.game;
  bool whole = write_word(m, h, g.last_picture);
  whole = write_word(m, h, g.last_picture_x) && whole;
  whole = write_word(m, h, g.last_picture_y) && whole;
  whole = write_word(m, h, g.last_text) && whole;
  whole = write_whole(m, h, g.story_flags, FLAG_COUNT) && whole;
  whole = write_whole(m, h, &g.persons_met, 1) && whole;
  whole = write_word(m, h, g.chapter) && whole;
  whole = write_whole(m, h, &g.current_person, 1) && whole;
  whole = write_whole(m, h, g.person_table, PERSON_TABLE_BYTES) && whole;
  whole = !dos_close(m, h).carry && whole;
  if (!whole) {
    show_disk_error(e);
    return SaveOutcome::DiskError;
  }
  clear_text_window(e);
  return SaveOutcome::Written;
}

// The nine fields come in straight into their places; a short file fills
// only what it reaches. Values are taken as they come: their users stay
// inside their tables.
void restore_game(Engine& e) {
  const auto name = ask_for_slot(e);
  if (!name) return;
  const DosResult open = dos_open_read(e.machine, *name);
  if (open.carry) {
    show_disk_error(e);
    return;
  }
  const std::uint16_t h = open.value;
  GameState& g = e.game;
  read_word(e, h, g.last_picture);
  read_word(e, h, g.last_picture_x);
  read_word(e, h, g.last_picture_y);
  read_word(e, h, g.last_text);
  read_data(e, h, g.story_flags, FLAG_COUNT);
  read_data(e, h, &g.persons_met, 1);
  read_word(e, h, g.chapter);
  read_data(e, h, &g.current_person, 1);
  read_data(e, h, g.person_table, PERSON_TABLE_BYTES);
  dos_close(e.machine, h);
  clear_text_window(e);
}

}  // namespace vorn2
