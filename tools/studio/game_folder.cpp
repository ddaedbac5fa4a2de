/*
 * Finds the data files of a game folder by name without regard to case, and reads each one only up
 * to a limit chosen from its name. Chapter files are described by patterns whose "0" stands for
 * the chapter's digit: chapter_file fills the digit in, and matches_with_digit recognises a
 * finished name, which must already be in lower case.
 */
#include "game_folder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

#include "authoring/author_error.h"
#include "authoring/colour_tables.h"
#include "authoring/story_compiler.h"
#include "core/game_state.h"
#include "display/display_driver.h"
#include "files/data_files.h"
#include "music/music_player.h"
#include "text/messages.h"
#include "text/story_data.h"

namespace vorn2::studio {

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 5> CHAPTER_FILES{"texte0.bin", "str0.dat", "prese0.bin", "image0.bin", "music0.bin"};

// Whether `name` is `pattern` with a digit in place of the pattern's "0".
bool matches_with_digit(const std::string& name, const std::string& pattern) {
  // The pattern must hold a "0". Comparing the sizes first keeps name[digit] in range.
  const std::size_t digit = pattern.find('0');
  return name.size() == pattern.size() && std::isdigit(static_cast<unsigned char>(name[digit])) &&
         name.compare(0, digit, pattern, 0, digit) == 0 &&
         name.compare(digit + 1, std::string::npos, pattern, digit + 1) == 0;
}

}  // namespace

std::optional<fs::path> game_file_path(const fs::path& folder, const std::string& name) {
  std::error_code error;
  // A folder that cannot be opened gives an empty range here instead of an exception, so the
  // answer is then nothing. If two names differ only in case, the first one listed wins.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (lower_case(entry.path().filename().string()) == lower_case(name) && entry.is_regular_file())
      return entry.path();
  }
  return std::nullopt;
}

std::size_t engine_read_limit(const std::string& name) {
  const std::string n = lower_case(name);
  if (n == "pretext.bin") return DATA_FILE_HEADER_BYTES + COMMON_TEXT_MAX;
  if (matches_with_digit(n, "texte0.bin")) return DATA_FILE_HEADER_BYTES + CHAPTER_TEXT_MAX;
  if (matches_with_digit(n, "str0.dat")) return STORY_STREAM_BYTES;
  if (matches_with_digit(n, "music0.bin")) return DATA_FILE_HEADER_BYTES + TUNE_MAX_BYTES;
  // A name of one character is taken for a colour table; whatever matches nothing above gets the
  // picture limit.
  if (n.size() == 1) return COLOUR_TABLES_BYTES;
  return DATA_FILE_HEADER_BYTES + PICTURE_FILE_BUFFER_SIZE;
}

GameFile read_game_file(const fs::path& folder, const std::string& name) {
  const std::optional<fs::path> file = game_file_path(folder, name);
  if (!file) throw authoring::AuthorError({(folder / name).string(), 0, ""}, "missing: the game needs this file");
  std::error_code error;
  // The buffer starts at the full limit, while the size is that of the whole file, so that
  // oversized() can compare the two.
  GameFile read{authoring::Bytes(engine_read_limit(name)), fs::file_size(*file, error)};
  std::ifstream in(*file, std::ios::binary);
  if (error || !in) throw authoring::AuthorError({file->string(), 0, ""}, "cannot read the file");
  in.read(reinterpret_cast<char*>(read.bytes.data()), static_cast<std::streamsize>(read.bytes.size()));
  // A file shorter than the limit ends the read early, which is no error: the buffer shrinks to
  // what came in.
  read.bytes.resize(static_cast<std::size_t>(in.gcount()));
  return read;
}

std::string oversized_file(const GameFile& file) {
  return std::to_string(file.size) + " bytes; the engine reads only the first " + std::to_string(file.bytes.size());
}

std::vector<int> game_chapters(const fs::path& folder) {
  std::vector<int> chapters;
  for (int d = 0; d <= LAST_CHAPTER; ++d) {
    if (game_file_path(folder, chapter_file("str0.dat", d))) chapters.push_back(d);
  }
  return chapters;
}

std::optional<int> data_file_chapter(const std::string& name) {
  const std::string n = lower_case(name);
  for (const char* pattern : CHAPTER_FILES) {
    // The name and pattern have equal lengths, so the position of "0" is also the digit's: in
    // "texte3.bin" it is 5, giving 3.
    if (matches_with_digit(n, pattern)) return n[std::string(pattern).find('0')] - '0';
  }
  return std::nullopt;
}

bool game_data_file(const std::string& name) {
  const std::string n = lower_case(name);
  if (n == "pretext.bin" || n == TITLE_PICTURE_FILE) return true;
  return std::any_of(authoring::ADAPTER_LETTERS.begin(), authoring::ADAPTER_LETTERS.end(),
                     [&](char letter) { return n == lower_case(std::string(1, letter)); });
}

std::string lower_case(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Only the first "0" is replaced, and by a single character, so `name` must contain one and
// `chapter` must lie in 0 to 9.
std::string chapter_file(const std::string& name, int chapter) {
  std::string file = name;
  file[file.find('0')] = static_cast<char>('0' + chapter);
  return file;
}

}  // namespace vorn2::studio
