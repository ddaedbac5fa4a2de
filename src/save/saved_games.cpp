#include "save/saved_games.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "core/engine.h"
#include "core/little_endian.h"
#include "core/story_tables.h"
#include "display/display_driver.h"
#include "files/data_files.h"
#include "input/keyboard.h"
#include "platform/dos.h"
#include "save/saved_game_rule.h"

namespace vorn2 {

namespace {

constexpr std::uint8_t GLYPH_OF_CHARACTER = 0x20;  // glyph index = character code - 20h

// Asks for the slot and echoes its digit; the file name of the slot, or
// nothing after Escape.
std::optional<std::string_view> ask_for_slot(Engine& e) {
  const std::uint8_t digit = wait_digit_or_escape(e);
  if (digit == KEY_ESCAPE) return std::nullopt;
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
  std::uint8_t bytes[2];
  write_le16(bytes, value);
  return write_whole(m, handle, bytes, 2);
}

// The nine fields of a saved game in the order of the file: a word (two
// bytes, low first) or a run of bytes.
struct SavedField {
  std::int16_t* word;
  std::uint8_t* bytes;
  std::uint16_t count;
};

std::array<SavedField, 9> saved_fields(GameState& g) {
  return {{{&g.last_picture, nullptr, 2},
           {&g.last_picture_x, nullptr, 2},
           {&g.last_picture_y, nullptr, 2},
           {&g.last_text, nullptr, 2},
           {nullptr, g.story_flags, FLAG_COUNT},
           {nullptr, &g.persons_met, 1},
           {&g.chapter, nullptr, 2},
           {nullptr, &g.current_person, 1},
           {nullptr, g.person_table, PERSON_TABLE_BYTES}}};
}

// The offsets that readers of saved games outside the engine use, as the
// fields above lay them out.
static_assert(SAVED_PERSONS_MET_OFFSET == 4 * 2 + FLAG_COUNT);
static_assert(SAVED_CHAPTER_OFFSET == SAVED_PERSONS_MET_OFFSET + 1);
static_assert(SAVED_PERSON_TABLE_OFFSET == SAVED_CHAPTER_OFFSET + 2 + 1);
static_assert(SAVED_GAME_BYTES == SAVED_PERSON_TABLE_OFFSET + PERSON_TABLE_BYTES);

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
  // Every field is written, even after one comes up short, as the program did.
  bool whole = true;
  for (const SavedField& f : saved_fields(e.game)) {
    whole = (f.word ? write_word(m, h, *f.word) : write_whole(m, h, f.bytes, f.count)) && whole;
  }
  whole = !dos_close(m, h).carry && whole;
  if (!whole) {
    show_disk_error(e);
    return SaveOutcome::DiskError;
  }
  clear_text_window(e);
  return SaveOutcome::Written;
}

// The file is read whole, one byte past a saved game's size, and taken only
// when it is a game play could have saved (saved_game_rule): then the nine
// fields go into their places. Anything else is a slot that cannot be
// opened: the disk-error prompt, and the game unchanged.
SaveOutcome restore_game(Engine& e) {
  const auto name = ask_for_slot(e);
  if (!name) return SaveOutcome::Escaped;
  const DosResult open = dos_open_read(e.machine, *name);
  if (open.carry) {
    show_disk_error(e);
    return SaveOutcome::DiskError;
  }
  std::array<std::uint8_t, SAVED_GAME_BYTES + 1> file{};
  const std::uint16_t size = read_data(e, open.value, file.data(), file.size());
  dos_close(e.machine, open.value);
  if (check_saved_game(std::span(file.data(), size))) {
    show_disk_error(e);
    return SaveOutcome::DiskError;
  }
  const std::uint8_t* at = file.data();
  for (const SavedField& f : saved_fields(e.game)) {
    if (f.word) {
      *f.word = read_le16(at);
    } else {
      std::copy_n(at, f.count, f.bytes);
    }
    at += f.count;
  }
  clear_text_window(e);
  return SaveOutcome::Written;
}

}  // namespace vorn2
