/*
 * Turns message bytes back into source lines that are meant to encode to the same bytes. The
 * readers run the engine's own loader, count the end codes it brought in, and cut out each message
 * along with what follows the last. message_lines then renders a message with the most markup
 * first, tests the result by encoding it again, and falls back to plainer renderings when the
 * bytes differ or the encoder refuses.
 */
#include "extract_texts.h"

#include <algorithm>
#include <optional>

#include "authoring/author_error.h"
#include "authoring/text_encoder.h"
#include "files/data_files.h"
#include "text/messages.h"

namespace vorn2::studio {

namespace {

using authoring::Bytes;

constexpr int HEADER_BYTES = DATA_FILE_HEADER_BYTES;
constexpr std::uint8_t COLOUR_BASE = 0x38;
constexpr std::uint8_t ROW_BASE = 0x40;
constexpr std::uint8_t COLUMN_BASE = 0x41;
constexpr int ROWS = 25;
constexpr int COLUMNS = 40;

// One piece of a source line: markup or a character, or a byte written as it is.
struct Piece {
  std::string text;
  std::optional<std::uint8_t> raw;
};
using Line = std::vector<Piece>;

// How much of the markup a rendering uses.
enum class Markup { All, NoPositions, None };

// Bytes 0x38 to 0x47 give colours 0 to 15, less 1, 3, 4 and 9: 0x3A becomes {colour 2}, while 0x39
// stays a raw byte.
bool colour_shown(std::uint8_t b) {
  const int index = b - COLOUR_BASE;
  return index >= 0 && index < 16 && index != 1 && index != 3 && index != 4 && index != 9;
}

// Rows run from 0x40 to 0x58 and columns from 0x41 to 0x68, so the pair 0x45 0x4B is written {at 5
// 10}.
bool position_shown(std::uint8_t row, std::uint8_t column) {
  return row >= ROW_BASE && row < ROW_BASE + ROWS && column >= COLUMN_BASE && column < COLUMN_BASE + COLUMNS;
}

std::vector<Line> render(const Bytes& m, Markup markup) {
  std::vector<Line> lines(1);
  // A code cut short by the message's end has fewer bytes than asked for, so the count is clipped
  // there.
  const auto raw = [&](std::size_t from, std::size_t count) {
    for (std::size_t k = from; k < std::min(from + count, m.size()); ++k) lines.back().push_back({"", m[k]});
  };
  for (std::size_t i = 0; i < m.size();) {
    const std::uint8_t b = m[i];
    if (markup == Markup::None) {
      raw(i++, 1);
    } else if (b == CODE_NEW_LINE) {
      lines.emplace_back();
      ++i;
    } else if (b == CODE_COLOUR) {
      if (i + 1 < m.size() && colour_shown(m[i + 1])) {
        lines.back().push_back({"{colour " + std::to_string(m[i + 1] - COLOUR_BASE) + "}", std::nullopt});
      } else {
        // The operand goes out raw with its code; read on its own it could pass for a character or
        // another code.
        raw(i, 2);
      }
      i += 2;
    } else if (b == CODE_POSITION) {
      if (markup == Markup::All && i + 2 < m.size() && position_shown(m[i + 1], m[i + 2])) {
        lines.back().push_back(
            {"{at " + std::to_string(m[i + 1] - ROW_BASE) + " " + std::to_string(m[i + 2] - COLUMN_BASE) + "}",
             std::nullopt});
      } else {
        raw(i, 3);
      }
      i += 3;
    } else {
      // A line that starts with "#" would be a comment.
      const std::optional<std::string> c = authoring::font_character(b);
      if (c && !(*c == "#" && lines.back().empty())) {
        lines.back().push_back({*c, std::nullopt});
      } else {
        raw(i, 1);
      }
      ++i;
    }
  }
  return lines;
}

// An empty line counts as blank too, so callers test for that first. A raw space does not, which
// is how one raw byte protects a whole line.
bool blank(const Line& line) {
  return std::all_of(line.begin(), line.end(), [](const Piece& p) { return !p.raw && p.text == " "; });
}

// The text files drop blank lines at a text's start and end: such a line
// keeps its line end or one of its spaces as a byte.
void keep_blank_ends(std::vector<Line>& lines) {
  // A line break followed by A renders as an empty line and then A: the empty line goes, and A's
  // line starts with the raw code instead. Further blank lines then lie inside the text and need
  // no care.
  if (lines.size() >= 2 && lines.front().empty()) {
    lines[1].insert(lines[1].begin(), {"", CODE_NEW_LINE});
    lines.erase(lines.begin());
  } else if (!lines.front().empty() && blank(lines.front())) {
    lines.front().front() = {"", ' '};
  }
  // The step above may have left a single line, so the size is tested afresh.
  if (lines.size() >= 2 && lines.back().empty()) {
    lines.pop_back();
    lines.back().push_back({"", CODE_NEW_LINE});
  } else if (!lines.back().empty() && blank(lines.back())) {
    lines.back().back() = {"", ' '};
  }
}

std::vector<std::string> written(const std::vector<Line>& lines) {
  std::vector<std::string> out;
  for (const Line& line : lines) {
    std::string text;
    for (std::size_t k = 0; k < line.size(); ++k) {
      if (!line[k].raw) {
        text += line[k].text;
        continue;
      }
      // Neighbouring raw bytes share one pair of braces: 1, 2 and 3 come out as {byte 1 2 3}.
      text += (k > 0 && line[k - 1].raw) ? " " : "{byte ";
      text += std::to_string(*line[k].raw);
      if (k + 1 == line.size() || !line[k + 1].raw) text += "}";
    }
    out.push_back(text);
  }
  if (out.size() == 1 && out.front().empty()) out.clear();
  return out;
}

bool encodes_to(const std::vector<std::string>& lines, const Bytes& message) {
  std::vector<authoring::TextLine> source;
  for (const std::string& line : lines) source.push_back({0, line});
  Bytes expected = message;
  expected.push_back(CODE_END);
  try {
    return authoring::encode_message(source, "", "") == expected;
  } catch (const authoring::AuthorError&) {
    return false;  // a line the encoder's checks refuse: less markup
  }
}

// Message n's bytes in text_block, from its index entry to its end code.
Bytes message_at(authoring::EngineSession& s, int n) {
  Bytes bytes;
  // Only an end code stops the loop, so n, counted from 1, must be a message that has one.
  for (std::uint16_t at = s.engine.text.message_index[static_cast<std::size_t>(n - 1)];
       text_byte(s.engine, at) != CODE_END; ++at) {
    bytes.push_back(text_byte(s.engine, at));
  }
  return bytes;
}

// Each end code closes one message, so the sum is the number of complete messages in the range; an
// unfinished tail is not counted.
int end_codes(authoring::EngineSession& s, std::uint16_t from, std::size_t count) {
  int ends = 0;
  for (std::size_t j = 0; j < count; ++j) ends += text_byte(s.engine, static_cast<std::uint16_t>(from + j)) == CODE_END;
  return ends;
}

// Messages first_message on, `count` of them, and what follows the last in `file`.
TextFileContents contents(authoring::EngineSession& s, const Bytes& file, int first_message, int count,
                          std::uint16_t base) {
  TextFileContents c;
  std::size_t next = 0;  // offset in the file's content after the last message
  for (int n = first_message; n < first_message + count; ++n) {
    c.messages.push_back(message_at(s, n));
    // The 1 is for the end code: a message of 4 bytes at base + 10 puts the next offset at 15.
    next = s.engine.text.message_index[static_cast<std::size_t>(n - 1)] - base + c.messages.back().size() + 1;
  }
  const std::size_t from = std::min(file.size(), HEADER_BYTES + next);
  c.after.assign(file.begin() + static_cast<std::ptrdiff_t>(from), file.end());
  return c;
}

// The size is compared before subtracting, as the unsigned difference would wrap for a file
// shorter than its header.
std::size_t content_read(const Bytes& file, int limit) {
  return file.size() <= HEADER_BYTES
             ? 0
             : std::min<std::size_t>(file.size() - HEADER_BYTES, static_cast<std::size_t>(limit));
}

}  // namespace

TextFileContents read_common_texts(authoring::EngineSession& s, const Bytes& file) {
  load_common_texts(s.engine);
  const int count = std::min(COMMON_MESSAGES, end_codes(s, 0, s.engine.text.common_text_length));
  return contents(s, file, 1, count, 0);
}

TextFileContents read_chapter_texts(authoring::EngineSession& s, int chapter, const Bytes& file) {
  // The loader takes no chapter argument, so the number goes into the game state first, and it
  // stays there afterwards.
  s.engine.game.chapter = static_cast<std::int16_t>(chapter);
  load_chapter_texts(s.engine);
  const std::uint16_t base = s.engine.text.common_text_length;
  const int count = std::min(CHAPTER_TEXTS, end_codes(s, base, content_read(file, CHAPTER_TEXT_MAX)));
  return contents(s, file, TEXT_MESSAGE_BASE + 1, count, base);
}

std::vector<std::string> message_lines(const Bytes& message) {
  for (Markup markup : {Markup::All, Markup::NoPositions}) {
    std::vector<Line> lines = render(message, markup);
    keep_blank_ends(lines);
    const std::vector<std::string> out = written(lines);
    if (encodes_to(out, message)) return out;
  }
  // With every byte raw, line breaks included, the message becomes a single line with no blank
  // ends to protect.
  return written(render(message, Markup::None));
}

// `names` is indexed alongside `messages` without a check, so it needs at least as many entries.
std::string text_source(const std::vector<Bytes>& messages, const std::vector<std::string>& names,
                        const std::string& comment) {
  std::string out = comment;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    out += (i > 0 ? "\n@" : "@") + names[i] + "\n";
    for (const std::string& line : message_lines(messages[i])) out += line + "\n";
  }
  return out;
}

}  // namespace vorn2::studio
