#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vorn2 {

// The names of the files the program opens, as it spells them (DOS finds
// them whatever their case on the disk). A chapter's files, a saved game's
// file, carry a digit in place of their "0": the chapter's or the slot's.
inline constexpr std::string_view COMMON_TEXTS_FILE = "pretext.bin";
// The title page's pictures: the same file whatever the chapter.
inline constexpr std::string_view TITLE_PICTURE_FILE = "garde0.bin";
inline constexpr std::string_view CHAPTER_TEXTS_FILE = "texte0.bin";
inline constexpr std::string_view STORY_DATA_FILE = "str0.dat";
inline constexpr std::string_view PRESENTATION_FILE = "prese0.bin";
inline constexpr std::string_view PICTURES_FILE = "image0.bin";
inline constexpr std::string_view TUNE_FILE = "music0.bin";
inline constexpr std::array<std::string_view, 5> CHAPTER_FILES{CHAPTER_TEXTS_FILE, STORY_DATA_FILE, PRESENTATION_FILE,
                                                               PICTURES_FILE, TUNE_FILE};
// The checkpoint's person table, written and read back by undo.
inline constexpr std::string_view PERSON_FILE = "perstmp.dat";
inline constexpr std::string_view SAVED_GAME_FILE = "vorn0";
// The game's name, one line of UTF-8, written by vorn2-studio for the hosts;
// the program itself never opens it.
inline constexpr std::string_view GAME_TITLE_FILE = "title.txt";

// Where the digit goes in one of those names.
constexpr std::size_t digit_position(std::string_view name) { return name.find('0'); }

// `name` with the character '0' + `digit` at its digit position, as the
// program writes it (a chapter past 9 gives the character after '9').
inline std::string with_digit(std::string_view name, int digit) {
  std::string file(name);
  file[digit_position(name)] = static_cast<char>('0' + digit);
  return file;
}

// The colour tables of a display: a file named by the display's letter alone.
inline std::string colour_tables_file(char letter) { return std::string(1, letter); }

}  // namespace vorn2
