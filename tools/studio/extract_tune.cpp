#include "extract_tune.h"

#include <algorithm>
#include <array>
#include <optional>

#include "authoring/author_error.h"
#include "authoring/tune_compiler.h"
#include "files/data_files.h"

namespace vorn2::studio {

namespace {

using authoring::Bytes;

constexpr auto HEADER_BYTES = std::size_t{DATA_FILE_HEADER_BYTES};
constexpr std::uint8_t OCTAVE_CODE = 0x80;
constexpr std::uint8_t TEMPO_CODE = 0xA0;
constexpr std::uint8_t NOTE_CODE = 0xC0;
constexpr std::uint8_t HIGH_NOTE_CODE = 0xD0;  // note codes with bit 4 set
constexpr std::uint8_t WAIT_CODE = 0xE0;
constexpr std::uint8_t LOOP_CODE = 0xFF;
constexpr std::array<std::uint8_t, 5> OCTAVE_CODES{0x80, 0x88, 0x84, 0x82, 0x81};
constexpr std::array<const char*, 16> NOTE_NAMES{"r", "c",  "c#", "d",  "d#", "e",  "f",   "f#",
                                                 "g", "g#", "a",  "a#", "b",  "c'", "c#'", "d'"};
constexpr std::size_t ITEMS_PER_LINE = 16;

// The settings as the compiler keeps them: wanted for the next note, and
// last written; an octave of 0 is one the five octave codes do not give.
struct Settings {
  int tempo = 10;
  int duration = 8;
  int octave = 3;
};
struct Written {
  std::optional<int> tempo, duration, octave;
  bool all() const { return tempo && duration && octave; }
};

int octave_of(std::uint8_t code) {
  const auto* at = std::find(OCTAVE_CODES.begin(), OCTAVE_CODES.end(), code);
  return at == OCTAVE_CODES.end() ? 0 : static_cast<int>(at - OCTAVE_CODES.begin()) + 1;
}

struct Writer {
  std::string text;
  std::size_t on_line = 0;
  Settings s;
  Written w;

  void item(const std::string& word) {
    text += (on_line == 0 ? "" : " ") + word;
    if (++on_line == ITEMS_PER_LINE) end_line();
  }
  void end_line() {
    if (on_line > 0) text += "\n";
    on_line = 0;
  }
  void setting(const std::string& line) {
    end_line();
    text += line + "\n";
  }
  // A byte as it is; a setting byte sets both the wanted and the written value.
  void raw(std::uint8_t b) {
    item("byte " + std::to_string(b));
    if (b < OCTAVE_CODE) {
      s.duration = b;
      w.duration = b;
    } else if (b < TEMPO_CODE) {
      s.octave = octave_of(b);
      w.octave = s.octave;
    } else if (b < NOTE_CODE) {
      s.tempo = b & 0x1F;
      w.tempo = s.tempo;
    }
  }

  // The settings `run` followed by note `n`: as words when the compiler
  // writes exactly `run` before the note, else as bytes.
  void note_after(const Bytes& run, int n) {
    Settings wanted = s;
    bool sayable = true;
    for (std::uint8_t b : run) {
      if (b < OCTAVE_CODE) {
        wanted.duration = b;
      } else if (b < TEMPO_CODE) {
        wanted.octave = octave_of(b);
        sayable = sayable && wanted.octave != 0;
      } else {
        wanted.tempo = b & 0x1F;
      }
    }
    Bytes compiled;
    if (sayable) {
      if (w.octave != wanted.octave) compiled.push_back(OCTAVE_CODES[static_cast<std::size_t>(wanted.octave - 1)]);
      if (w.tempo != wanted.tempo) compiled.push_back(static_cast<std::uint8_t>(TEMPO_CODE | wanted.tempo));
      if (w.duration != wanted.duration) compiled.push_back(static_cast<std::uint8_t>(wanted.duration));
    }
    if (sayable && compiled == run) {
      if (wanted.octave != s.octave) setting("octave " + std::to_string(wanted.octave));
      if (wanted.tempo != s.tempo) setting("tempo " + std::to_string(wanted.tempo));
      // A new duration goes with its note ("c:16").
      std::string word = NOTE_NAMES[static_cast<std::size_t>(n)];
      if (wanted.duration != s.duration) word += ":" + std::to_string(wanted.duration);
      s = wanted;
      w = {wanted.tempo, wanted.duration, wanted.octave};
      item(word);
      return;
    }
    for (std::uint8_t b : run) raw(b);
    // With every setting written and wanted alike, a note word writes nothing more.
    if (w.all()) {
      item(NOTE_NAMES[static_cast<std::size_t>(n)]);
    } else {
      raw(static_cast<std::uint8_t>(NOTE_CODE | n));
    }
  }
};

std::string decompiled(const Bytes& tune, bool words) {
  Writer out;
  for (std::size_t i = 0; i < tune.size();) {
    Bytes run;
    while (i < tune.size() && tune[i] < NOTE_CODE) run.push_back(tune[i++]);
    const bool note = i < tune.size() && tune[i] >= NOTE_CODE && tune[i] < HIGH_NOTE_CODE;
    if (words && note) {
      out.note_after(run, tune[i++] & 0x0F);
      continue;
    }
    for (std::uint8_t b : run) out.raw(b);
    if (i == tune.size()) break;
    if (words && tune[i] == WAIT_CODE) {
      out.item("~");
    } else {
      out.raw(tune[i]);
    }
    ++i;
  }
  out.end_line();
  return out.text + "loop\n";
}

bool compiles_to(const std::string& source, const Bytes& tune) {
  Bytes expected = tune;
  expected.push_back(LOOP_CODE);
  try {
    return authoring::compile_tune(source, "") == expected;
  } catch (const authoring::AuthorError&) {
    return false;
  }
}

}  // namespace

ExtractedTune extract_tune(const Bytes& file) {
  ExtractedTune t;
  const std::size_t size = file.size() < HEADER_BYTES ? 0 : file.size() - HEADER_BYTES;
  const auto content = file.begin() + static_cast<std::ptrdiff_t>(file.size() - size);
  if (std::any_of(file.begin(), content, [](std::uint8_t b) { return b != 0; }))
    t.kept.header = Bytes(file.begin(), content);
  // The tune runs to its first loop byte among the bytes the engine loads.
  const auto loaded_end = content + static_cast<std::ptrdiff_t>(std::min<std::size_t>(size, authoring::TUNE_LIMIT));
  const auto loop = std::find(content, loaded_end, LOOP_CODE);
  const Bytes tune(content, loop);
  const std::string heading = "# The tune of this chapter, as vorn2-studio extract found it.\n";
  if (loop != loaded_end) {
    for (bool words : {true, false}) {
      const std::string source = decompiled(tune, words);
      if (compiles_to(source, tune)) {
        t.source = heading + source;
        t.kept.after.assign(loop + 1, file.end());
        return t;
      }
    }
  }
  // No loop where the engine reads, or nothing to play: the note language cannot say it.
  t.kept.stored = Bytes(content, file.end());
  t.source = heading +
             "# The music file is kept as stored in verbatim.toml (tune, stored): the note language\n"
             "# cannot say it. Take that entry out to build the tune from this file instead.\n" +
             decompiled(tune, false);
  return t;
}

}  // namespace vorn2::studio
