#include "frontend/launcher/save_files.h"

#include <cstdio>
#include <optional>

#include "frontend/common/saved_slots.h"
#include "game/game.h"
#include "platform/dos_names.h"
#include "platform/file_read.h"
#include "platform/new_file.h"

namespace vorn2 {

namespace {

constexpr int FAILED = 1;

int fail(const std::string& message) {
  std::fprintf(stderr, "vorn2-play: %s\n", message.c_str());
  return FAILED;
}

// A saved game is read one byte past its size: enough to tell a longer file.
FileRead read_saved_game(const std::filesystem::path& file) { return read_regular_file(file, saved_game_size() + 1); }

// The file of slot `digit` as the game finds it, in any case ("VORN3"), or
// the name the game would create.
std::filesystem::path slot_path(const std::filesystem::path& saves, int digit) {
  const std::string name = saved_game_file(digit);
  return find_dos_file(saves, name).value_or(saves / name);
}

}  // namespace

int list_saves(const std::filesystem::path& saves) {
  for (const std::string& line : saves_list(saves)) std::printf("%s\n", line.c_str());
  return 0;
}

int export_save(const std::filesystem::path& saves, int digit, const std::filesystem::path& file) {
  const std::filesystem::path slot = slot_path(saves, digit);
  const FileRead read = read_saved_game(slot);
  if (read.missing)
    return fail("--export-save: slot " + std::to_string(digit) + " is empty (no " + slot.string() + ")");
  if (!read.read) return fail("--export-save: cannot read " + slot.string() + ": " + read.fault);
  if (const auto fault = saved_game_fault(read.bytes)) {
    return fail("--export-save: slot " + std::to_string(digit) + " holds no saved game (" + slot.string() + ": " +
                *fault + ")");
  }
  std::string error;
  if (!write_file_safely(file, read.bytes, &error))
    return fail("--export-save: cannot write " + file.string() + ": " + error);
  return 0;
}

int import_save(const std::filesystem::path& saves, int digit, const std::filesystem::path& file) {
  const FileRead read = read_saved_game(file);
  if (!read.read) return fail("--import-save: cannot read " + file.string() + ": " + read.fault);
  if (const auto fault = saved_game_fault(read.bytes)) {
    return fail("--import-save: " + file.string() + " is not a saved game: " + *fault);
  }
  const std::filesystem::path slot = slot_path(saves, digit);
  std::string error;
  if (!write_file_safely(slot, read.bytes, &error))
    return fail("--import-save: cannot write " + slot.string() + ": " + error);
  return 0;
}

}  // namespace vorn2
