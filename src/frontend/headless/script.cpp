#include "frontend/headless/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <optional>
#include <sstream>

#include "frontend/common/session_recorder.h"
#include "platform/clock.h"

namespace vorn2 {

namespace {

std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

template <typename Number>
std::optional<Number> number_of(const std::string& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "12x" is refused, and so is "+5", as from_chars takes no
  // plus sign.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A wait is at most a day of simulated time: longer than any pause of a
// player's, and still a few seconds of the host's time to run.
constexpr double LONGEST_WAIT_SECONDS = 24.0 * 3600;

template <typename Number>
std::optional<Number> finite_number_of(const std::string& text) {
  const auto value = number_of<Number>(text);
  // from_chars also reads "inf" and "nan". A NaN would slip through the callers' range checks,
  // because every comparison with it is false.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// How long a wait's text says, and its length in cycles when it is no
// longer than the longest wait; nothing when the text is no duration.
struct Duration {
  double seconds = 0;
  std::optional<std::uint64_t> cycles;
};

std::optional<Duration> duration_of(const std::string& text) {
  auto with_suffix = [&](const std::string& suffix) -> std::optional<double> {
    if (text.size() <= suffix.size() || text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) {
      return std::nullopt;
    }
    return finite_number_of<double>(text.substr(0, text.size() - suffix.size()));
  };
  if (const auto ticks = with_suffix("ticks")) {
    if (*ticks < 0) return std::nullopt;
    const double seconds = *ticks * TICK_CYCLES / PIT_HZ;
    if (seconds > LONGEST_WAIT_SECONDS) return Duration{seconds, std::nullopt};
    return Duration{seconds, cycles_from_ticks(*ticks)};
  }
  double seconds = 0;
  if (const auto ms = with_suffix("ms")) {
    seconds = *ms / 1000.0;
  } else if (const auto plain = finite_number_of<double>(text)) {
    seconds = *plain;
  } else {
    return std::nullopt;
  }
  if (seconds < 0) return std::nullopt;
  if (seconds > LONGEST_WAIT_SECONDS) return Duration{seconds, std::nullopt};
  return Duration{seconds, cycles_from_seconds(seconds)};
}

std::optional<bool> button_of(const std::string& text) {
  if (text == "0") return false;
  if (text == "1") return true;
  return std::nullopt;
}

// What a line is made of: the words after the verb (a "#" ends them), and
// for "type" the text after the verb as written, spaces and "#" included.
struct Arguments {
  std::vector<std::string> words;
  std::string text;
  // Only a reference: the folder must outlive the arguments, as the one in parse_script() does.
  const std::filesystem::path& folder;
};

// A line that cannot be read; parse_script adds the file, line and echo.
// Without a reason, the line does not have the command's form.
struct BadLine {
  std::string what;
};

// A script line holds at most a saved game in hexadecimal and its command
// with room to spare; a script at most a million lines (a recording of weeks
// of play), so that reading one costs a bounded memory.
constexpr std::size_t LONGEST_LINE = 4096;
constexpr int MOST_LINES = 1'000'000;

// At most this much of a line or a word goes into a message.
constexpr std::size_t ECHO_BYTES = 80;

std::string echo(const std::string& text) {
  if (text.size() <= ECHO_BYTES) return text;
  // text[cut] is the first byte left out. If a three-byte UTF-8 character fills bytes 79 to 81,
  // the cut moves back from 80 to 79 and drops it whole.
  std::size_t cut = ECHO_BYTES;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return text.substr(0, cut) + "...";
}

ScriptCommand parse_key(const Arguments& a) {
  if (a.words.empty() || a.words.size() > 2) throw BadLine{};
  const auto bytes = key_bytes(a.words[0]);
  if (!bytes) throw BadLine{"unknown key name \"" + echo(a.words[0]) + "\""};
  int count = 1;
  if (a.words.size() == 2) {
    const auto n = number_of<int>(a.words[1]);
    if (!n || *n < 1) throw BadLine{"expected a count of 1 or more"};
    count = *n;
  }
  return KeyCommand{*bytes, count};
}

ScriptCommand parse_type(const Arguments& a) {
  if (a.text.empty()) throw BadLine{"expected text after \"type\""};
  // Bytes from 0x80 up fail whether char is signed or not; tabs fail too.
  const bool printable = std::all_of(a.text.begin(), a.text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  if (!printable) throw BadLine{"expected printable characters after \"type\""};
  return TypeCommand{a.text};
}

ScriptCommand parse_wait(const Arguments& a) {
  const auto duration = a.words.size() == 1 ? duration_of(a.words[0]) : std::nullopt;
  if (!duration) throw BadLine{};
  if (!duration->cycles) throw BadLine{"expected a wait of at most a day (86400 s)"};
  return WaitCommand{*duration->cycles};
}

ScriptCommand parse_joy(const Arguments& a) {
  const std::size_t n = a.words.size();
  if (n == 1 && a.words[0] == "off") return JoyCommand{false};
  if (n < 2 || n > 4) throw BadLine{};
  const auto x = finite_number_of<double>(a.words[0]);
  const auto y = finite_number_of<double>(a.words[1]);
  if (!x || !y || *x < -1 || *x > 1 || *y < -1 || *y > 1) throw BadLine{"expected axes between -1 and 1"};
  JoyCommand joy{true, *x, *y};
  if (n >= 3) {
    const auto b1 = button_of(a.words[2]);
    // A missing second button counts as released, while one that is present but malformed is
    // refused.
    const auto b2 = n == 4 ? button_of(a.words[3]) : std::optional<bool>{false};
    if (!b1 || !b2) throw BadLine{"expected buttons as 0 or 1"};
    joy.button1 = *b1;
    joy.button2 = *b2;
  }
  return joy;
}

std::optional<std::vector<std::uint8_t>> bytes_of_hex(const std::string& text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    std::uint8_t b = 0;
    // Each pair must be used up entirely: "4g" stops after one digit and is refused. A "0x" prefix
    // is not accepted either.
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, b, 16);
    if (error != std::errc{} || end != text.data() + i + 2) return std::nullopt;
    bytes.push_back(b);
  }
  return bytes;
}

ScriptCommand parse_slot(const Arguments& a) {
  if (a.words.size() != 2) throw BadLine{};
  const std::string& digit = a.words[0];
  if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') throw BadLine{"expected a slot digit 0-9"};
  const auto bytes = bytes_of_hex(a.words[1]);
  if (!bytes) throw BadLine{"expected the saved game's bytes in hexadecimal"};
  return SlotCommand{digit[0] - '0', *bytes};
}

ScriptCommand parse_expect(const Arguments& a) {
  if (a.words.size() != 2) throw BadLine{};
  if (a.words[0] == "exit") {
    int status = 0;
    const std::string& v = a.words[1];
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), status);
    if (error != std::errc{} || end != v.data() + v.size() || status < 0 || status > 255) {
      throw BadLine{"expected an exit status 0-255"};
    }
  }
  return ExpectCommand{a.words[0], a.words[1]};
}

// A script is a file people send each other: the files it writes or reads
// stay in its own folder, named from there, never above it.
std::filesystem::path inside_folder(const Arguments& a) {
  const std::filesystem::path file = a.words[0];
  const bool inside =
      file.is_relative() && file.has_filename() &&
      std::none_of(file.begin(), file.end(), [](const std::filesystem::path& part) { return part == ".."; });
  if (!inside) throw BadLine{"expected a file name inside the script's folder"};
  return a.folder / file;
}

template <DumpCommand::Kind kind>
ScriptCommand parse_dump(const Arguments& a) {
  if (a.words.size() != 1) throw BadLine{};
  return DumpCommand{kind, inside_folder(a), a.folder};
}

ScriptCommand parse_disk(const Arguments& a) {
  if (a.words.size() != 1) throw BadLine{};
  return DiskCommand{inside_folder(a), a.folder};
}

struct CommandSyntax {
  std::string_view verb;
  std::string_view form;  // what a line of the command looks like
  ScriptCommand (*parse)(const Arguments&);
};

constexpr CommandSyntax COMMANDS[] = {
    {"key", R"("key NAME [COUNT]")", parse_key},
    {"type", R"("type TEXT")", parse_type},
    {"wait", R"("wait N", "wait Nms" or "wait Nticks")", parse_wait},
    {"joy", R"("joy X Y [B1 [B2]]" or "joy off")", parse_joy},
    {"slot", R"("slot DIGIT HEX")", parse_slot},
    {"shot", R"("shot FILE")", parse_dump<DumpCommand::Kind::Shot>},
    {"view", R"("view FILE")", parse_dump<DumpCommand::Kind::View>},
    {"vram", R"("vram FILE")", parse_dump<DumpCommand::Kind::Vram>},
    {"state", R"("state FILE")", parse_dump<DumpCommand::Kind::State>},
    {"audio", R"("audio FILE")", parse_dump<DumpCommand::Kind::Audio>},
    {"expect", R"("expect FIELD VALUE" or "expect exit STATUS")", parse_expect},
    {"disk", R"("disk SOURCE")", parse_disk},
};

const CommandSyntax* command_named(const std::string& verb) {
  for (const CommandSyntax& c : COMMANDS) {
    if (c.verb == verb) return &c;
  }
  return nullptr;
}

// The command of one line, or nothing for a blank or comment line.
std::optional<ScriptCommand> parse_line(const std::string& raw, const std::filesystem::path& folder) {
  const std::size_t start = raw.find_first_not_of(" \t");
  if (start == std::string::npos) return std::nullopt;
  // "type " keeps the rest of its line as written.
  if (raw.compare(start, 5, "type ") == 0) return parse_type({{}, raw.substr(start + 5), folder});
  // A "#" cuts the line even inside a word: "shot a#b.png" is read as "shot a".
  std::vector<std::string> words = words_of(raw.substr(0, raw.find('#')));
  if (words.empty()) return std::nullopt;
  const CommandSyntax* command = command_named(words[0]);
  if (!command) throw BadLine{"unknown command \"" + echo(words[0]) + "\""};
  words.erase(words.begin());
  try {
    return command->parse({std::move(words), {}, folder});
  } catch (BadLine& bad) {
    // The parser does not know its own form, so it is filled in here. The exception is caught by
    // reference, so the rethrow carries the new text.
    if (bad.what.empty()) bad.what = "expected " + std::string(command->form);
    throw;
  }
}

// Reads one line into `line`, no further than one byte past the longest a
// script may have: a line without an end costs no more than that.
// `whole`: the line has its end.
bool read_line(std::istream& in, std::string& line, bool& whole) {
  line.clear();
  whole = false;
  for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
    if (c == '\n') return whole = true;
    line.push_back(static_cast<char>(c));
    if (line.size() > LONGEST_LINE) return true;
  }
  return !line.empty();
}

// A recording that lacks its closing line was cut (a full disk, a killed
// run): it plays to where it was cut, saying so, without a line cut in half.
void tell_cut(const std::filesystem::path& script_path, int number, bool half_line) {
  std::fprintf(stderr, "headless: %s: the recording was cut %s line %d; it plays to there\n",
               script_path.string().c_str(), half_line ? "in" : "after", number);
}

}  // namespace

std::vector<ScriptLine> parse_script(std::istream& in, const std::filesystem::path& script_path) {
  constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
  const std::filesystem::path folder = script_path.parent_path();
  std::vector<ScriptLine> script;
  int number = 0;
  auto fault = [&](const std::string& what) {
    return ScriptError(script_path.string() + ":" + std::to_string(number) + ": " + what);
  };
  bool recording = false;
  bool closed = false;
  bool whole = true;
  for (std::string raw; read_line(in, raw, whole);) {
    ++number;
    if (raw.size() > LONGEST_LINE) throw fault("a line longer than " + std::to_string(LONGEST_LINE) + " bytes");
    if (number > MOST_LINES) throw fault("more than " + std::to_string(MOST_LINES) + " lines");
    if (number == 1 && raw.starts_with(BYTE_ORDER_MARK)) raw.erase(0, BYTE_ORDER_MARK.size());
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (number == 1) recording = raw.starts_with(RECORDING_HEAD);
    closed = closes_recording(raw);
    if (recording && !whole && !closed) {
      tell_cut(script_path, number, true);
      return script;
    }
    try {
      if (auto command = parse_line(raw, folder)) script.push_back({number, std::move(*command)});
    } catch (const BadLine& bad) {
      throw fault(bad.what + ": " + echo(raw));
    }
  }
  if (in.bad()) throw fault("cannot read the script");
  if (recording && !closed) tell_cut(script_path, number, false);
  return script;
}

std::vector<ScriptLine> parse_script(const std::string& text, const std::filesystem::path& script_path) {
  std::istringstream in(text);
  return parse_script(in, script_path);
}

// Only a regular file is a script: a folder or a device (an endless
// /dev/zero) is refused before anything is read.
std::vector<ScriptLine> load_script(const std::filesystem::path& script_path) {
  std::error_code ec;
  const auto status = std::filesystem::status(script_path, ec);
  if (ec || !std::filesystem::exists(status)) throw ScriptError(script_path.string() + ": cannot find the script");
  if (!std::filesystem::is_regular_file(status)) throw ScriptError(script_path.string() + ": not a regular file");
  std::ifstream in(script_path, std::ios::binary);
  if (!in) throw ScriptError(script_path.string() + ": cannot read the script");
  return parse_script(in, script_path);
}

}  // namespace vorn2
