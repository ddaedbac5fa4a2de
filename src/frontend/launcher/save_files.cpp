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

// The name that stands for the standard input or output.
bool is_standard_stream(const std::filesystem::path& file) { return file == "-"; }

// The standard input read as a saved game is: at most one byte past its size.
FileRead read_standard_input() {
  FileRead result;
  result.bytes.resize(saved_game_size() + 1);
  const std::size_t done = std::fread(result.bytes.data(), 1, result.bytes.size(), stdin);
  result.bytes.resize(done);
  result.read = !std::ferror(stdin);
  if (!result.read) result.fault = "a read failed";
  return result;
}

// The file of slot `digit` as the game finds it, in any case ("VORN3"), or
// the name the game would create.
std::filesystem::path slot_path(const std::filesystem::path& saves, int digit) {
  const std::string name = saved_game_file(digit);
  return find_dos_file(saves, name).value_or(saves / name);
}

// An export would replace what is at `file`: a regular file or a link. A
// device or a FIFO is written into and stays what it is.
bool would_replace(const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(file, ec);
  return std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status);
}

}  // namespace

int list_saves(const std::filesystem::path& saves) {
  for (const std::string& line : saves_list(saves)) std::printf("%s\n", line.c_str());
  return 0;
}

int export_save(const std::filesystem::path& saves, int digit, const std::filesystem::path& file, bool force) {
  const std::filesystem::path slot = slot_path(saves, digit);
  const FileRead read = read_saved_game(slot);
  if (read.missing)
    return fail("--export-save: slot " + std::to_string(digit) + " is empty (no " + slot.string() + ")");
  if (!read.read) return fail("--export-save: cannot read " + slot.string() + ": " + read.fault);
  if (const auto fault = saved_game_fault(read.bytes)) {
    return fail("--export-save: slot " + std::to_string(digit) + " holds no saved game (" + slot.string() + ": " +
                *fault + ")");
  }
  if (is_standard_stream(file)) {
    const bool written = std::fwrite(read.bytes.data(), 1, read.bytes.size(), stdout) == read.bytes.size();
    if (!written || std::fflush(stdout) != 0) return fail("--export-save: cannot write the standard output");
    return 0;
  }
  if (!force && would_replace(file)) {
    return fail("--export-save: " + file.string() + " is there already (--force replaces it)");
  }
  std::string error;
  if (!write_file_safely(file, read.bytes, &error))
    return fail("--export-save: cannot write " + file.string() + ": " + error);
  return 0;
}

int import_save(const std::filesystem::path& saves, int digit, const std::filesystem::path& file) {
  const FileRead read = is_standard_stream(file) ? read_standard_input() : read_saved_game(file);
  const std::string name = is_standard_stream(file) ? "the standard input" : file.string();
  if (!read.read) return fail("--import-save: cannot read " + name + ": " + read.fault);
  if (const auto fault = saved_game_fault(read.bytes)) {
    return fail("--import-save: " + name + " is not a saved game: " + *fault);
  }
  const std::filesystem::path slot = slot_path(saves, digit);
  std::string error;
  if (!write_file_safely(slot, read.bytes, &error))
    return fail("--import-save: cannot write " + slot.string() + ": " + error);
  return 0;
}

}  // namespace vorn2
