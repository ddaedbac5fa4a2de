/*
 * Turns a message's source lines into the byte string that stands for it: glyph codes from the
 * font, control codes for new lines, positions and colours, and one end code. The encoder walks
 * each line character by character and hands "{...}" markup to a helper that appends its codes to
 * the same output. A cursor shared by both follows where the next glyph would land, so that text
 * running off its line is refused here. Every refusal is an AuthorError carrying the file, line
 * and message name, and no partial result is returned.
 */
#include "text_encoder.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

#include "author_error.h"
#include "typography.h"

namespace vorn2::authoring {

namespace {

constexpr std::uint8_t CODE_NEW_LINE = 13;
constexpr std::uint8_t CODE_COLOUR = 27;
constexpr std::uint8_t CODE_POSITION = 31;
constexpr std::uint8_t CODE_END = 127;
constexpr std::uint8_t COLOUR_BASE = 0x38;  // "8": never 7Fh, which would end a message in the index
// Rows 0-24 become 40h-58h and columns 0-39 become 41h-68h, so neither argument of a position code
// can equal the end code 7Fh.
constexpr std::uint8_t ROW_BASE = 0x40;
constexpr std::uint8_t COLUMN_BASE = 0x41;
constexpr int ROWS = 25;
constexpr int COLUMNS = 40;

// The text colour index for each colour number a message can show (the colour
// map sends indexes 1, 3 and 9 to 15 and 4 to 12, so 1, 3, 4 and 9 cannot be shown).
constexpr std::array<int, 16> COLOUR_INDEX{0, -1, 2, -1, -1, 5, 6, 7, 8, -1, 10, 11, 12, 13, 14, 15};

std::string code_point_name(char32_t c) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
  return hex;
}

// Decodes the UTF-8 character at `at` and moves past it; throws on bad bytes.
char32_t next_character(std::string_view text, std::size_t& at, const Place& place) {
  const std::optional<char32_t> c = next_utf8(text, at);
  if (!c) throw AuthorError(place, "the text is not valid UTF-8");
  return *c;
}

// Reads signed decimal numbers separated by spaces. Empty arguments give an empty list, so each
// markup word checks the count and range itself; `markup` serves only the error message.
std::vector<int> markup_numbers(std::string_view args, const Place& place, std::string_view markup) {
  std::vector<int> numbers;
  std::size_t at = 0;
  while (at < args.size()) {
    if (args[at] == ' ') {
      ++at;
      continue;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(args.data() + at, args.data() + args.size(), value);
    // A number must run up to a space or the end, so "12x" is refused rather than read as 12; a
    // value too large for int also lands here.
    if (ec != std::errc() || (end != args.data() + args.size() && *end != ' ')) {
      throw AuthorError(place, "malformed markup {" + std::string(markup) + "}: expected numbers");
    }
    numbers.push_back(value);
    at = static_cast<std::size_t>(end - args.data());
  }
  return numbers;
}

constexpr int WINDOW_FIRST_ROW = 18;
constexpr int WINDOW_LAST_ROW = 23;
constexpr int WINDOW_LAST_COLUMN = 38;

// Where the next glyph goes, once a position code has said where the text is.
struct Cursor {
  bool known = false;
  int row = 0;
  int column = 0;
  // The column set by the last {at}, to which a new line returns.
  int line_column = 0;
};

// A glyph must stay on its line: before column 40, and inside the text window
// (which is cleared up to column 38 only) on the window's rows.
void check_glyph_place(const Cursor& at, const Place& place) {
  // Without a known position there is no column to judge, so the glyph passes unchecked.
  if (!at.known) return;
  const bool in_window = at.row >= WINDOW_FIRST_ROW && at.row <= WINDOW_LAST_ROW;
  if (at.column >= COLUMNS || (in_window && at.column > WINDOW_LAST_COLUMN)) {
    throw AuthorError(place, "the line reaches column " + std::to_string(at.column) + " of row " +
                                 std::to_string(at.row) + "; the text window ends at column 38 and the screen at 39");
  }
}

// Appends the codes of one "{...}" markup (without its braces).
void encode_markup(std::string_view markup, const Place& place, std::vector<std::uint8_t>& out, Cursor& cursor) {
  const std::size_t space = markup.find(' ');
  const std::string_view word = markup.substr(0, space);
  const std::string_view args = space == std::string_view::npos ? std::string_view{} : markup.substr(space + 1);
  const std::vector<int> numbers = markup_numbers(args, place, markup);
  if (word == "at") {
    if (numbers.size() != 2) throw AuthorError(place, "{at ROW COLUMN} takes two numbers");
    if (numbers[0] < 0 || numbers[0] >= ROWS || numbers[1] < 0 || numbers[1] >= COLUMNS) {
      throw AuthorError(place, "{at " + std::to_string(numbers[0]) + " " + std::to_string(numbers[1]) +
                                   "} lies outside the screen (rows 0-24, columns 0-39)");
    }
    // {at 18 2} gives 1Fh 52h 43h; later lines of the message then start at column 2 as well.
    cursor = {true, numbers[0], numbers[1], numbers[1]};
    out.push_back(CODE_POSITION);
    out.push_back(static_cast<std::uint8_t>(ROW_BASE + numbers[0]));
    out.push_back(static_cast<std::uint8_t>(COLUMN_BASE + numbers[1]));
  } else if (word == "colour") {
    if (numbers.size() != 1) throw AuthorError(place, "{colour N} takes one number");
    const int n = numbers[0];
    // The range tests come first because n indexes the table. Colour 12 passes and is written as
    // 1Bh 44h; colour 3 has the entry -1 and is refused.
    if (n < 0 || n >= static_cast<int>(COLOUR_INDEX.size()) || COLOUR_INDEX[static_cast<std::size_t>(n)] < 0) {
      throw AuthorError(
          place, "text colour " + std::to_string(n) + " cannot be shown; the text colours are 0, 2, 5-8 and 10-15");
    }
    out.push_back(CODE_COLOUR);
    out.push_back(static_cast<std::uint8_t>(COLOUR_BASE + COLOUR_INDEX[static_cast<std::size_t>(n)]));
  } else if (word == "byte") {
    if (numbers.empty()) throw AuthorError(place, "{byte N ...} takes one or more numbers");
    for (int n : numbers) {
      if (n < 0 || n > 255 || n == CODE_END) {
        throw AuthorError(place, "{byte " + std::to_string(n) + "}: a byte is 0-255 but not 127, which ends a text");
      }
      out.push_back(static_cast<std::uint8_t>(n));
    }
    // A byte written as it is may move the cursor in any way.
    cursor.known = false;
  } else {
    throw AuthorError(
        place, "unknown markup {" + std::string(markup) + "}; the markup is {at ROW COLUMN}, {colour N} and {byte N}");
  }
}

}  // namespace

std::vector<std::uint8_t> encode_message(const std::vector<TextLine>& lines, const std::string& file,
                                         const std::string& name) {
  std::vector<std::uint8_t> out;
  Cursor cursor;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Place place{file, lines[i].line, name};
    const std::string_view text = lines[i].text;
    if (i > 0) {
      // Written between lines only, so the last line has no new line code behind it.
      out.push_back(CODE_NEW_LINE);
      ++cursor.row;
      cursor.column = cursor.line_column;
    }
    for (std::size_t at = 0; at < text.size();) {
      if (text[at] == '{') {
        // The first } closes the markup, so braces do not nest.
        const std::size_t close = text.find('}', at);
        if (close == std::string_view::npos) throw AuthorError(place, "markup opened with { is not closed with }");
        encode_markup(text.substr(at + 1, close - at - 1), place, out, cursor);
        at = close + 1;
        continue;
      }
      if (text[at] == '}') throw AuthorError(place, "} without an opening {");
      // This call moves `at` past the whole character, which may be several bytes; the loop has no
      // step of its own.
      const char32_t c = next_character(text, at, place);
      const std::optional<std::uint8_t> code = font_code(c);
      if (!code) {
        std::string what = "the font has no character '" + utf8(c) + "' (" + code_point_name(c) + ")";
        if (const auto replacement = typographic_replacement(c)) {
          what += "; write '" + std::string(*replacement) + "' (build with --typography to replace them all)";
        } else if (c >= U'À' && c <= U'Þ') {
          what += "; it has no capital accented letters";
        }
        throw AuthorError(place, what);
      }
      // Checked before the column advances, so it tests the cell this glyph fills: on row 18 a
      // glyph at column 38 passes and the next one, at 39, throws.
      check_glyph_place(cursor, place);
      ++cursor.column;
      out.push_back(*code);
    }
  }
  // Added even when there are no lines, so an empty message is this single byte.
  out.push_back(CODE_END);
  return out;
}

}  // namespace vorn2::authoring
