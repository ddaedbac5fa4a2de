#include "frontend/headless/script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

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
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Waits of more than a year of simulated time are refused rather than
// overflowing the clock.
constexpr double LONGEST_WAIT_SECONDS = 365.0 * 24 * 3600;

template <typename Number>
std::optional<Number> finite_number_of(const std::string& text) {
  const auto value = number_of<Number>(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> duration_of(const std::string& text) {
  auto with_suffix = [&](const std::string& suffix) -> std::optional<double> {
    if (text.size() <= suffix.size() || text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) {
      return std::nullopt;
    }
    return finite_number_of<double>(text.substr(0, text.size() - suffix.size()));
  };
  double seconds = 0;
  if (const auto ticks = with_suffix("ticks")) {
    seconds = *ticks * TICK_CYCLES / PIT_HZ;
  } else if (const auto ms = with_suffix("ms")) {
    seconds = *ms / 1000.0;
  } else if (const auto plain = finite_number_of<double>(text)) {
    seconds = *plain;
  } else {
    return std::nullopt;
  }
  if (seconds < 0 || seconds > LONGEST_WAIT_SECONDS) return std::nullopt;
  return cycles_from_seconds(seconds);
}

std::optional<bool> button_of(const std::string& text) {
  if (text == "0") return false;
  if (text == "1") return true;
  return std::nullopt;
}

}  // namespace

std::vector<ScriptLine> parse_script(const std::string& text, const std::filesystem::path& script_path) {
  const std::filesystem::path folder = script_path.parent_path();
  std::vector<ScriptLine> script;
  std::istringstream in(text);
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    auto error = [&](const std::string& what) {
      return ScriptError(script_path.string() + ":" + std::to_string(number) + ": " + what + ": " + raw);
    };
    // "type" keeps its text as written, spaces and "#" included.
    const std::size_t start = raw.find_first_not_of(" \t");
    if (start != std::string::npos && raw.compare(start, 5, "type ") == 0) {
      TypeCommand type;
      for (char c : raw.substr(start + 5)) {
        const auto bytes = c == ' ' ? std::optional<KeyBytes>{KeyBytes{0x20}} : key_bytes(std::string(1, c));
        if (!bytes) throw error("expected printable characters after \"type\"");
        type.keys.push_back(*bytes);
      }
      if (type.keys.empty()) throw error("expected text after \"type\"");
      script.push_back({number, type});
      continue;
    }
    const std::vector<std::string> words = words_of(raw.substr(0, raw.find('#')));
    if (words.empty()) continue;
    const std::string& verb = words[0];
    const std::size_t args = words.size() - 1;
    if (verb == "key") {
      if (args < 1 || args > 2) throw error("expected \"key NAME [COUNT]\"");
      const auto bytes = key_bytes(words[1]);
      if (!bytes) throw error("unknown key name \"" + words[1] + "\"");
      int count = 1;
      if (args == 2) {
        const auto n = number_of<int>(words[2]);
        if (!n || *n < 1) throw error("expected a count of 1 or more");
        count = *n;
      }
      script.push_back({number, KeyCommand{*bytes, count}});
    } else if (verb == "wait") {
      const auto cycles = args == 1 ? duration_of(words[1]) : std::nullopt;
      if (!cycles) throw error("expected \"wait N\", \"wait Nms\" or \"wait Nticks\"");
      script.push_back({number, WaitCommand{*cycles}});
    } else if (verb == "joy") {
      if (args < 2 || args > 4) throw error("expected \"joy X Y [B1 [B2]]\"");
      const auto x = finite_number_of<double>(words[1]);
      const auto y = finite_number_of<double>(words[2]);
      if (!x || !y || *x < -1 || *x > 1 || *y < -1 || *y > 1) throw error("expected axes between -1 and 1");
      JoyCommand joy{*x, *y};
      if (args >= 3) {
        const auto b1 = button_of(words[3]);
        const auto b2 = args == 4 ? button_of(words[4]) : std::optional<bool>{false};
        if (!b1 || !b2) throw error("expected buttons as 0 or 1");
        joy.button1 = *b1;
        joy.button2 = *b2;
      }
      script.push_back({number, joy});
    } else if (verb == "shot" || verb == "vram" || verb == "state" || verb == "audio") {
      if (args != 1) throw error("expected \"" + verb + " FILE\"");
      const auto kind = verb == "shot"    ? DumpCommand::Kind::Shot
                        : verb == "vram"  ? DumpCommand::Kind::Vram
                        : verb == "state" ? DumpCommand::Kind::State
                                          : DumpCommand::Kind::Audio;
      std::filesystem::path file = words[1];
      if (file.is_relative()) file = folder / file;
      script.push_back({number, DumpCommand{kind, file}});
    } else {
      throw error("unknown command \"" + verb + "\"");
    }
  }
  return script;
}

std::vector<ScriptLine> load_script(const std::filesystem::path& script_path) {
  std::ifstream in(script_path, std::ios::binary);
  if (!in) throw ScriptError(script_path.string() + ": cannot read the script");
  std::ostringstream text;
  text << in.rdbuf();
  return parse_script(text.str(), script_path);
}

}  // namespace vorn2
