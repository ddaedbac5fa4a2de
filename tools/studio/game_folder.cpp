/*
 * Finds and reads the data files of a game folder, and tells from a file's name which chapter it
 * belongs to and how much of it counts. Names are lowered first, then compared with the engine's
 * name patterns, whose "0" stands for the chapter digit. read_game_file takes its bound from
 * engine_read_limit, so the bytes it returns stop where the engine stops, while the size it
 * returns is that of the whole file. A file is oversized when the two differ.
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
#include "platform/dos_names.h"
#include "text/messages.h"
#include "text/story_data.h"

namespace vorn2::studio {

namespace fs = std::filesystem;

namespace {

// Whether `name` is `pattern` with a digit in place of the pattern's "0".
bool matches_with_digit(const std::string& name, std::string_view pattern) {
  // The pattern must hold a "0". The sizes are compared before name[digit] is read, so a short
  // name is never indexed past its end. With "str0.dat" the digit is at 3: "str3.dat" matches on
  // "str" and ".dat", "strx.dat" fails on the digit.
  const std::size_t digit = pattern.find('0');
  return name.size() == pattern.size() && std::isdigit(static_cast<unsigned char>(name[digit])) &&
         name.compare(0, digit, pattern, 0, digit) == 0 &&
         name.compare(digit + 1, std::string::npos, pattern, digit + 1) == 0;
}

}  // namespace

std::size_t engine_read_limit(const std::string& name) {
  // Story data and colour tables have no header added to their limit. A name that no test knows
  // falls through to the picture limit.
  const std::string n = lower_case(name);
  if (n == COMMON_TEXTS_FILE) return DATA_FILE_HEADER_BYTES + COMMON_TEXT_MAX;
  if (matches_with_digit(n, CHAPTER_TEXTS_FILE)) return DATA_FILE_HEADER_BYTES + CHAPTER_TEXT_MAX;
  if (matches_with_digit(n, STORY_DATA_FILE)) return STORY_STREAM_BYTES;
  if (matches_with_digit(n, TUNE_FILE)) return DATA_FILE_HEADER_BYTES + TUNE_MAX_BYTES;
  if (n.size() == 1) return COLOUR_TABLES_BYTES;
  return DATA_FILE_HEADER_BYTES + PICTURE_FILE_BUFFER_SIZE;
}

GameFile read_game_file(const fs::path& folder, const std::string& name) {
  const std::optional<fs::path> file = find_dos_file(folder, name);
  if (!file) throw authoring::AuthorError({(folder / name).string(), 0, ""}, "missing: the game needs this file");
  std::error_code error;
  // The buffer starts at the full limit and is cut below to what was read. A file shorter than the
  // limit ends the read early, which is no error here.
  GameFile read{authoring::Bytes(engine_read_limit(name)), fs::file_size(*file, error)};
  std::ifstream in(*file, std::ios::binary);
  if (error || !in) throw authoring::AuthorError({file->string(), 0, ""}, "cannot read the file");
  in.read(reinterpret_cast<char*>(read.bytes.data()), static_cast<std::streamsize>(read.bytes.size()));
  read.bytes.resize(static_cast<std::size_t>(in.gcount()));
  return read;
}

std::string oversized_file(const GameFile& file) {
  // Says something true only of a file whose oversized() holds, where the bytes kept are as many
  // as the limit.
  return std::to_string(file.size) + " bytes; the engine reads only the first " + std::to_string(file.bytes.size());
}

std::vector<int> game_chapters(const fs::path& folder) {
  std::vector<int> chapters;
  // Counting up gives the chapters in ascending order; a chapter without its story data is left
  // out even when its other files are there.
  for (int d = 0; d <= LAST_CHAPTER; ++d) {
    if (find_dos_file(folder, with_digit(STORY_DATA_FILE, d))) chapters.push_back(d);
  }
  return chapters;
}

std::optional<int> data_file_chapter(const std::string& name) {
  const std::string n = lower_case(name);
  for (const std::string_view pattern : CHAPTER_FILES) {
    // The digit's place comes from the pattern, since it differs between file names: "str3.dat"
    // gives '3' - '0' = 3.
    if (matches_with_digit(n, pattern)) return n[digit_position(pattern)] - '0';
  }
  return std::nullopt;
}

bool game_data_file(const std::string& name) {
  const std::string n = lower_case(name);
  if (n == COMMON_TEXTS_FILE || n == TITLE_PICTURE_FILE) return true;
  // A colour table's whole name is its adapter letter, so a longer name that begins with that
  // letter does not match.
  return std::any_of(authoring::ADAPTER_LETTERS.begin(), authoring::ADAPTER_LETTERS.end(),
                     [&](char letter) { return n == lower_case(std::string(1, letter)); });
}

std::string lower_case(std::string name) {
  // tolower is undefined for negative values, which a plain char above 7Fh can be, hence the cast
  // to unsigned char.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace vorn2::studio
