/*
 * Plays a parsed script to the machine in place of a user. attach() comes first, as it puts the
 * slot files in place and creates the input that the commands use. After that each idle() call,
 * once a wait is over, carries on from the next command: a press or a wait ends the call, while
 * the other commands run straight on. The run ends by a thrown ProgramExit, when the script runs
 * out or an expectation fails, or when the program itself terminates.
 */
#include "frontend/headless/headless_host.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "frontend/common/file_report.h"
#include "frontend/common/game_sources.h"
#include "frontend/common/png_writer.h"
#include "frontend/common/presentation_picture.h"
#include "frontend/headless/state_field.h"
#include "game/game.h"
#include "platform/dos_names.h"
#include "platform/file_read.h"
#include "platform/machine.h"
#include "platform/new_file.h"

namespace vorn2 {

namespace {

// Press `index` of a key or type command, or nothing when it has no more.
std::optional<KeyBytes> press_at(const ScriptCommand& command, std::size_t index) {
  if (const auto* key = std::get_if<KeyCommand>(&command)) {
    if (index < static_cast<std::size_t>(key->count)) return key->bytes;
  } else if (const auto* type = std::get_if<TypeCommand>(&command)) {
    // Each byte of the text is a press of its own.
    if (index < type->text.size()) return KeyBytes{static_cast<std::uint8_t>(type->text[index])};
  }
  return std::nullopt;
}

// Turns a failed write into an exception that names the file, so no caller has to check a result.
void write_file(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  std::string error;
  if (!write_file_safely(file, bytes, &error)) throw std::runtime_error("cannot write " + file.string() + ": " + error);
}

// A file a script names stays in the script's folder: `place` (a dump's
// folder, a disk itself) may not lead out of it by a link. A dump's file
// itself, a link or not, is replaced by the new file, never followed.
void stay_in_script_folder(const std::filesystem::path& place, const std::filesystem::path& folder,
                           const std::filesystem::path& named, int line) {
  std::error_code ec;
  // weakly_canonical resolves links in the part of a path that exists and keeps the rest, so a
  // file or folder not yet there can be checked too. An empty path, as the parent of a bare file
  // name, stands for the current folder.
  const auto canonical = [&ec](const std::filesystem::path& p) {
    return std::filesystem::weakly_canonical(p.empty() ? std::filesystem::path(".") : p, ec);
  };
  const auto top = canonical(folder);
  const auto there = canonical(place);
  // Compares whole path components, not characters: for the folder /a/run, /a/run/x matches to the
  // end of the folder, but /a/runs/x already differs at its second name.
  const auto [end, at] = std::mismatch(top.begin(), top.end(), there.begin(), there.end());
  if (ec || end != top.end()) {
    throw ScriptError("line " + std::to_string(line) + ": " + named.string() + " leads out of the script's folder");
  }
}

std::filesystem::path output_file(const DumpCommand& command, int line) {
  stay_in_script_folder(command.file.parent_path(), command.folder, command.file, line);
  return command.file;
}

}  // namespace

HeadlessHost::HeadlessHost(std::vector<ScriptLine> script) : script_(std::move(script)) {}

// Searches the whole script, so a joy command far down still gives the machine its game port from
// the start.
bool HeadlessHost::uses_joystick() const {
  return std::any_of(script_.begin(), script_.end(),
                     [](const ScriptLine& l) { return std::holds_alternative<JoyCommand>(l.command); });
}

void HeadlessHost::configure(MachineConfig& config) const {
  if (uses_joystick()) config.game_port = true;
}

// The slots are put first, so a conflict in the save folder throws before the machine knows this
// host. A script with joy commands starts with the stick connected at 0.0, 0.0 and both buttons
// up.
void HeadlessHost::attach(Machine& machine) {
  put_slots(machine.config.save_folder);
  machine.host = this;
  input_.emplace(machine);
  if (uses_joystick()) input_->hold({true, 0.0, 0.0, false, false});
}

// A slot already there is kept when it holds the same bytes; another game
// there is never overwritten.
void HeadlessHost::put_slots(const std::filesystem::path& folder) const {
  for (const ScriptLine& line : script_) {
    const auto* slot = std::get_if<SlotCommand>(&line.command);
    if (!slot) continue;
    const std::string name = saved_game_file(slot->digit);
    const std::filesystem::path file = find_dos_file(folder, name).value_or(folder / name);
    // Only a regular file of the save folder is a slot: a link there (one
    // that leads nowhere too) is never written through.
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file, ec);
    if (std::filesystem::exists(status)) {
      // The limit is one byte more than the slot, so a longer file that merely begins with the
      // same bytes does not pass for equal.
      const FileRead there =
          std::filesystem::is_regular_file(status) ? read_regular_file(file, slot->bytes.size() + 1) : FileRead{};
      if (there.read && there.bytes == slot->bytes) continue;
      throw ScriptError("line " + std::to_string(line.line) + ": the save folder holds another " + file.string() +
                        "; play the script with --saves on an empty folder");
    }
    write_file(file, slot->bytes);
  }
}

void HeadlessHost::idle(Machine& machine) {
  if (machine.now() < wait_until_) return;  // the program keeps polling while time passes
  run_commands(machine);
}

// The recording is finished first because the throw below would skip it. An exit status is judged
// only if the script has already reached its expect exit command.
void HeadlessHost::terminating(Machine&, int status) {
  stop_recording();
  if (expected_exit_ && expected_exit_->first != status) {
    std::fprintf(stderr, "headless: line %d: expect exit %d, but the program ended with exit status %d\n",
                 expected_exit_->second, expected_exit_->first, status);
    throw ProgramExit{EXPECT_FAILED};
  }
}

// A failure is reported on stderr and nothing more; the script goes on.
void HeadlessHost::file_access(Machine& machine, std::string_view name, FileAccess access, bool done) {
  if (!done) std::fprintf(stderr, "vorn2: %s\n", file_failure(machine, name, access).c_str());
}

// Does nothing when no recording runs, so each way out may call it without asking.
void HeadlessHost::stop_recording() {
  if (recording_) recording_->finish();
  recording_.reset();
}

// Runs commands until one needs the program to go on. pressing_ points into script_, so script_
// must not change while a key or type command is under way.
void HeadlessHost::run_commands(Machine& machine) {
  for (;;) {
    if (pressing_) {
      // One press per call lets the program run between presses. A key with count 2 returns after
      // a press at pressed_ 0 and at 1; the third call finds none left and goes on to the next
      // command.
      if (const auto press = press_at(pressing_->command, pressed_)) {
        input_->press(*press);
        ++pressed_;
        return;
      }
      pressing_ = nullptr;
    }
    if (next_ == script_.size()) {
      stop_recording();
      if (expected_exit_) {
        std::fprintf(stderr, "headless: line %d: expect exit %d, but the script ended with the program still running\n",
                     expected_exit_->second, expected_exit_->first);
        throw ProgramExit{EXPECT_FAILED};
      }
      std::fputs("headless: script ended\n", stderr);
      throw ProgramExit{0};
    }
    const ScriptLine& line = script_[next_++];
    // A key with count 0 or an empty text has no first press, so it matches no branch and is
    // passed over.
    if (press_at(line.command, 0)) {
      pressing_ = &line;
      pressed_ = 0;
    } else if (const auto* wait = std::get_if<WaitCommand>(&line.command)) {
      // Counted from the moment the command is reached: 500 cycles at time 1000 hold the script
      // until the first idle() at 1500 or later.
      wait_until_ = machine.now() + wait->cycles;
      return;
    } else if (const auto* joy = std::get_if<JoyCommand>(&line.command)) {
      input_->hold({joy->connected, joy->x, joy->y, joy->button1, joy->button2});
    } else if (const auto* command = std::get_if<DumpCommand>(&line.command)) {
      dump(machine, *command, line.line);
    } else if (const auto* expectation = std::get_if<ExpectCommand>(&line.command)) {
      if (expectation->field == "exit") {
        // Only noted here, and the loop goes on, so the command must stand before the key or wait
        // during which the program ends. A later expect exit replaces this one.
        expected_exit_ = {std::stoi(expectation->value), line.line};
      } else {
        expect(*expectation, line.line);
      }
    } else if (const auto* disk = std::get_if<DiskCommand>(&line.command)) {
      try {
        stay_in_script_folder(disk->source, disk->folder, disk->source, line.line);
        // The disk joins behind the sources already there; one that cannot be opened becomes a
        // script error with its line.
        machine.game_sources.push_back(open_game_source(disk->source));
      } catch (const SourceError& e) {
        throw ScriptError("line " + std::to_string(line.line) + ": " + e.what());
      }
    }
  }
}

void HeadlessHost::expect(const ExpectCommand& command, int line) const {
  if (!describe_state) throw std::runtime_error("line " + std::to_string(line) + ": no program state to expect of");
  // Values are compared as text: a field that reads 7 does not meet an expected 07. A missing
  // field gives nothing, which equals no value.
  const std::optional<std::string> found = json_field(describe_state(), command.field);
  if (found == command.value) return;
  if (found) {
    std::fprintf(stderr, "headless: line %d: expect %s %s, but %s is %s\n", line, command.field.c_str(),
                 command.value.c_str(), command.field.c_str(), found->c_str());
  } else {
    std::fprintf(stderr, "headless: line %d: expect %s %s, but the state has no field %s\n", line,
                 command.field.c_str(), command.value.c_str(), command.field.c_str());
  }
  throw ProgramExit{EXPECT_FAILED};
}

// What is to be dumped is checked before the path, so a missing adapter or state throws before any
// file is touched.
void HeadlessHost::dump(Machine& machine, const DumpCommand& command, int line) {
  switch (command.kind) {
    case DumpCommand::Kind::Shot:
      if (!machine.video) throw std::runtime_error("line " + std::to_string(line) + ": no display adapter to shoot");
      write_png(output_file(command, line), machine.video->render());
      break;
    case DumpCommand::Kind::View:
      if (!machine.video) throw std::runtime_error("line " + std::to_string(line) + ": no display adapter to shoot");
      write_png(output_file(command, line), presentation_picture(machine.video->render()));
      break;
    case DumpCommand::Kind::Vram: {
      if (!machine.video) throw std::runtime_error("line " + std::to_string(line) + ": no display adapter to dump");
      const std::vector<std::uint8_t> bytes = machine.video->vram();
      write_file(output_file(command, line), bytes);
      break;
    }
    case DumpCommand::Kind::State: {
      if (!describe_state) throw std::runtime_error("line " + std::to_string(line) + ": no program state to dump");
      // Kept in a local because the span passed on only points at its bytes.
      const std::string json = describe_state();
      write_file(output_file(command, line),
                 std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
      break;
    }
    case DumpCommand::Kind::Audio:
      // One recording runs at a time: the earlier one is finished before the new one is made,
      // which then runs until the next audio dump, the script's end or the program's.
      stop_recording();
      recording_ = std::make_unique<SpeakerRecording>(machine, output_file(command, line));
      break;
  }
}

}  // namespace vorn2
