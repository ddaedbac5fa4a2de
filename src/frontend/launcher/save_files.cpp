#include "frontend/launcher/save_files.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "frontend/common/saved_slots.h"
#include "game/game.h"

namespace vorn2 {

namespace {

constexpr int FAILED = 1;

int fail(const std::string& message) {
  std::fprintf(stderr, "vorn2-play: %s\n", message.c_str());
  return FAILED;
}

bool write_whole(const std::filesystem::path& file, const std::vector<char>& bytes) {
  const std::filesystem::path part = file.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, file, ec);
  return !ec;
}

std::optional<std::vector<char>> read_whole(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<char>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int list_saves(const std::filesystem::path& saves) {
  for (const std::string& line : saves_list(saves)) std::printf("%s\n", line.c_str());
  return 0;
}

int export_save(const std::filesystem::path& saves, int digit, const std::filesystem::path& file) {
  const std::filesystem::path slot = saves / saved_game_file(digit);
  const auto bytes = read_whole(slot);
  if (!bytes) return fail("--export-save: slot " + std::to_string(digit) + " is empty (no " + slot.string() + ")");
  if (!write_whole(file, *bytes)) return fail("--export-save: cannot write " + file.string());
  return 0;
}

int import_save(const std::filesystem::path& saves, int digit, const std::filesystem::path& file) {
  const auto bytes = read_whole(file);
  if (!bytes) return fail("--import-save: cannot read " + file.string());
  if (bytes->size() != saved_game_size()) {
    return fail("--import-save: " + file.string() + " is not a saved game: " + std::to_string(bytes->size()) +
                " bytes, where a saved game has " + std::to_string(saved_game_size()));
  }
  const std::filesystem::path slot = saves / saved_game_file(digit);
  if (!write_whole(slot, *bytes)) return fail("--import-save: cannot write " + slot.string());
  return 0;
}

}  // namespace vorn2
