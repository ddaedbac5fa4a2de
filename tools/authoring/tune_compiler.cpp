/*
 * Compiles the note language to player bytes in one pass over the source. compile_tune splits each
 * line into words; setting words change only the wanted Settings, and write_settings puts out
 * those that differ from Written just before a note or rest. A raw byte goes out at once, and
 * write_byte brings both records up to date with it. A mistake throws at the word where it is met,
 * while the checks on the whole tune wait until the last line is read.
 */
#include "tune_compiler.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <sstream>

#include "author_error.h"
#include "source_file.h"

namespace vorn2::authoring {

namespace {

// Each code leaves its low bits free for a value: five bits for a tempo of 0-31 and four for a
// note of 0-15. A byte below 0x80 is a duration as it stands.
constexpr std::uint8_t TEMPO_CODE = 0xA0;
constexpr std::uint8_t NOTE_CODE = 0xC0;
constexpr std::uint8_t WAIT_CODE = 0xE0;
constexpr std::uint8_t LOOP_CODE = 0xFF;
// The octave codes whose bases are 0, 12, 24, 36 and 48: octaves 1 to 5.
constexpr std::array<std::uint8_t, 5> OCTAVE_CODES{0x80, 0x88, 0x84, 0x82, 0x81};
constexpr int DEFAULT_TEMPO = 10;
constexpr int DEFAULT_DURATION = 8;
constexpr int DEFAULT_OCTAVE = 3;
// The d of the octave above: d is note 3, and ' adds 12.
constexpr int HIGHEST_NOTE = 15;

// What the next note is to be played with. The defaults are not assumed of the player; they are
// written before the first note like settings from the source.
struct Settings {
  int tempo = DEFAULT_TEMPO;
  int duration = DEFAULT_DURATION;
  int octave = DEFAULT_OCTAVE;
};

// The settings last written to the byte code; nothing is written at the start.
struct Written {
  // An empty optional differs from every number, so the first note or rest writes whichever of the
  // three no raw byte has set before it.
  std::optional<int> tempo, duration, octave;
};

int number_in(std::string_view text, int low, int high, const Place& place) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so the end is compared too: "12x" is
  // refused, and so are an empty text (as in "c:") and a number too large for int.
  if (ec != std::errc() || end != text.data() + text.size()) {
    throw AuthorError(place, "expected a number, not \"" + std::string(text) + "\"");
  }
  if (value < low || value > high) {
    throw AuthorError(place, std::to_string(value) + " is outside " + std::to_string(low) + "-" + std::to_string(high));
  }
  return value;
}

// The note number 1-15 of a note name, 0 for a rest; nothing for other words.
std::optional<int> note_number(std::string_view word, const Place& place) {
  if (word == "r") return 0;
  // The place of a letter is its semitone above c; the dots hold the places of the sharps. They
  // would be found like letters, so a word that begins with a dot is turned away below.
  static constexpr std::string_view LETTERS = "c.d.ef.g.a.b";
  const std::size_t letter = word.empty() ? std::string_view::npos : LETTERS.find(word[0]);
  if (letter == std::string_view::npos || word[0] == '.') return std::nullopt;
  // For "c#'": c is at 0 and gives 1, the sharp makes it 2, and the ' makes it 14.
  int n = static_cast<int>(letter) + 1;
  std::size_t at = 1;
  if (at < word.size() && word[at] == '#') {
    ++n;
    ++at;
  } else if (at < word.size() && word[at] == 'b') {
    --n;
    ++at;
  }
  if (at < word.size() && word[at] == '\'') {
    n += 12;
    ++at;
  }
  // Characters left over mean that the word is no note at all, which the caller reports as an
  // unknown item.
  if (at != word.size()) return std::nullopt;
  // "cb" comes to 0, which would play as a rest, and "d#'" comes to 16, which no longer fits the
  // four low bits of a note code.
  if (n < 1 || n > HIGHEST_NOTE) {
    throw AuthorError(place, "note \"" + std::string(word) + "\" lies outside the octave (c to d')");
  }
  return n;
}

// An octave code outside the five leaves the player at an octave no
// "octave N" names; the settings remember it as this.
constexpr int OTHER_OCTAVE = 0;
// The lowest octave code; every byte below it is a duration.
constexpr std::uint8_t OCTAVE_CODE = 0x80;

// With nothing written yet and the defaults in force, this puts out 0x84, 0xAA and 0x08. The
// octave index needs 1-5; OTHER_OCTAVE never reaches it, because write_byte sets that value on
// both sides and the two then compare equal.
void write_settings(const Settings& s, Written& w, std::vector<std::uint8_t>& out) {
  if (w.octave != s.octave) out.push_back(OCTAVE_CODES[static_cast<std::size_t>(s.octave - 1)]);
  if (w.tempo != s.tempo) out.push_back(static_cast<std::uint8_t>(TEMPO_CODE | s.tempo));
  if (w.duration != s.duration) out.push_back(static_cast<std::uint8_t>(s.duration));
  w = {s.tempo, s.duration, s.octave};
}

// A byte written as it is: a setting byte sets what it sets, both for the
// notes after it and as written, so that nothing is written again for them.
void write_byte(int byte, Settings& s, Written& w, std::vector<std::uint8_t>& out) {
  out.push_back(static_cast<std::uint8_t>(byte));
  if (byte < OCTAVE_CODE) {
    s.duration = byte;
    w.duration = byte;
  } else if (byte < TEMPO_CODE) {
    const auto* code = std::find(OCTAVE_CODES.begin(), OCTAVE_CODES.end(), byte);
    s.octave = code == OCTAVE_CODES.end() ? OTHER_OCTAVE : static_cast<int>(code - OCTAVE_CODES.begin()) + 1;
    w.octave = s.octave;
  } else if (byte < NOTE_CODE) {
    // The low five bits are the tempo: 0xAA gives 10. Bytes from NOTE_CODE up change no setting
    // and leave both records alone.
    s.tempo = byte & 0x1F;
    w.tempo = s.tempo;
  }
}

}  // namespace

std::vector<std::uint8_t> compile_tune(std::string_view source, const std::string& file) {
  std::vector<std::uint8_t> out;
  Settings settings;
  Written written;
  bool sounds = false;
  // Once set, any further word but a comment is an error. The loop byte itself is written after
  // the last line.
  std::optional<int> loop_line;
  std::istringstream lines{std::string(source)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      // Only a word that starts with # opens a comment, so the sharp in "c#" is left to
      // note_number.
      if (word.starts_with("#")) break;
      Place place{file, number, word};
      if (loop_line) throw AuthorError(place, "nothing may follow \"loop\", which ends the tune");
      if (word == "tempo" || word == "duration" || word == "octave") {
        std::string value;
        if (!(words >> value)) throw AuthorError(place, "\"" + word + "\" needs a number");
        // From here on an error names the number along with the setting.
        place.field = word + " " + value;
        // Nothing is written yet, so of several values before a note only the last goes out:
        // "tempo 5 tempo 7 c" writes 0xA7 and no 0xA5.
        if (word == "tempo") settings.tempo = number_in(value, 0, 31, place);
        if (word == "duration") settings.duration = number_in(value, 0, 127, place);
        if (word == "octave") settings.octave = number_in(value, 1, 5, place);
      } else if (word == "byte") {
        std::string value;
        if (!(words >> value)) throw AuthorError(place, "\"byte\" needs a number");
        place.field = "byte " + value;
        // The range stops one below LOOP_CODE, so that a loop byte can come from "loop" alone.
        write_byte(number_in(value, 0, LOOP_CODE - 1, place), settings, written, out);
        sounds = true;
      } else if (word == "~") {
        // A hold needs no setting, so pending ones wait for the next note or rest.
        out.push_back(WAIT_CODE);
        sounds = true;
      } else if (word == "loop") {
        loop_line = number;
      } else {
        const std::size_t colon = word.find(':');
        const std::optional<int> note = note_number(std::string_view(word).substr(0, colon), place);
        if (!note)
          throw AuthorError(place, "unknown item; expected a note, r, ~, loop, tempo, duration, octave or byte");
        // This must come before write_settings, so that the new duration already holds for this
        // note: a first "c:12" gives 0x84, 0xAA, 0x0C, 0xC1.
        if (colon != std::string::npos)
          settings.duration = number_in(std::string_view(word).substr(colon + 1), 0, 127, place);
        write_settings(settings, written, out);
        out.push_back(static_cast<std::uint8_t>(NOTE_CODE | *note));
        sounds = true;
      }
    }
  }
  const Place whole{file, 0, ""};
  if (!sounds) throw AuthorError(whole, "the tune has no note, rest or hold");
  if (!loop_line) throw AuthorError(whole, "the tune must end with \"loop\"");
  out.push_back(LOOP_CODE);
  // The loop byte is already in the count.
  if (static_cast<int>(out.size()) > TUNE_LIMIT) {
    throw AuthorError(
        whole, "the tune takes " + std::to_string(out.size()) + " bytes; the limit is " + std::to_string(TUNE_LIMIT));
  }
  return out;
}

std::vector<std::uint8_t> compile_tune_file(const std::filesystem::path& file) {
  return compile_tune(read_source_file(file), file.string());
}

}  // namespace vorn2::authoring
