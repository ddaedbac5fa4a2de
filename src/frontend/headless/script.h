#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "frontend/common/key_names.h"

namespace vorn2 {

struct KeyCommand {
  KeyBytes bytes;
  int count = 1;
};
// Each character of the text is a key press of its own code.
struct TypeCommand {
  std::string text;
};
struct WaitCommand {
  std::uint64_t cycles = 0;
};
struct JoyCommand {
  bool connected = true;  // "joy off": the stick is unplugged, the game port stays
  double x = 0, y = 0;
  bool button1 = false, button2 = false;
};
// A saved game the save folder holds before the program starts.
struct SlotCommand {
  int digit = 0;
  std::vector<std::uint8_t> bytes;
};
// A dump of the screen, memory or state, or (Audio) the start of a recording
// of the speaker that lasts until the next Audio or the end of the run.
struct DumpCommand {
  enum class Kind { Shot, View, Vram, State, Audio };
  Kind kind;
  std::filesystem::path file;
  std::filesystem::path folder;  // the script's folder, which the file must stay in
};

// What the run must find: a field of the program's state with this value
// (as the state dump writes it), or (field "exit") the program's own end
// with this exit status before the script runs out.
struct ExpectCommand {
  std::string field;
  std::string value;
};

// A disk put in the drive while the program runs: one more game source, a
// folder, a zip archive or a floppy image, looked in after the others.
struct DiskCommand {
  std::filesystem::path source;
  std::filesystem::path folder;  // the script's folder, which the source must stay in
};

using ScriptCommand = std::variant<KeyCommand, TypeCommand, WaitCommand, JoyCommand, DumpCommand, SlotCommand,
                                   ExpectCommand, DiskCommand>;

struct ScriptLine {
  int line = 0;
  ScriptCommand command;
};

// A script line that cannot be read: names the file, the line and what was expected.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a script line by line, at most 4096 bytes a line and a million lines;
// dump file names are relative to the script's folder and stay inside it.
std::vector<ScriptLine> parse_script(std::istream& in, const std::filesystem::path& script_path);
std::vector<ScriptLine> parse_script(const std::string& text, const std::filesystem::path& script_path);
// Reads the script file, which must be a regular file.
std::vector<ScriptLine> load_script(const std::filesystem::path& script_path);

}  // namespace vorn2
