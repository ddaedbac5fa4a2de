#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/common/input_feed.h"
#include "frontend/headless/script.h"
#include "frontend/headless/speaker_recording.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace vorn2 {

// The exit status of a run whose "expect" does not hold.
inline constexpr int EXPECT_FAILED = 3;

// Runs a script against the program in virtual time. A command runs when the
// program polls for input with nothing waiting, so every dump is taken while
// the program waits and every key reaches it one press at a time.
class HeadlessHost final : public Host {
 public:
  explicit HeadlessHost(std::vector<ScriptLine> script);

  // Writes the program's state as JSON for the "state" command.
  std::function<std::string()> describe_state;

  // A script that moves the joystick fits the game port, with a centred stick
  // connected from the start.
  void configure(MachineConfig& config) const;
  void attach(Machine& machine);

  void idle(Machine& machine) override;
  // A wait runs no command until its time is up.
  std::uint64_t quiet_until(const Machine&) const override { return wait_until_; }
  void terminating(Machine& machine, int status) override;
  // A file the program could not open or create is named on standard error.
  void file_access(Machine& machine, std::string_view name, FileAccess access, bool done) override;

 private:
  // Runs commands until one hands the program a key or makes time pass.
  void run_commands(Machine& machine);
  void dump(Machine& machine, const DumpCommand& command, int line);
  // An "expect" of a state field: a field that differs ends the run.
  void expect(const ExpectCommand& command, int line) const;
  void stop_recording();

  bool uses_joystick() const;
  // The saved games of the script's "slot" lines, into the save folder.
  void put_slots(const std::filesystem::path& folder) const;

  std::vector<ScriptLine> script_;
  std::size_t next_ = 0;
  // The key or type line whose presses are being given out, one a poll, and
  // how many it has given.
  const ScriptLine* pressing_ = nullptr;
  std::size_t pressed_ = 0;
  std::uint64_t wait_until_ = 0;
  // The "audio" recording, completed when the run ends; a machine that
  // outlives the host must not sound after the host is gone.
  std::unique_ptr<SpeakerRecording> recording_;
  std::optional<InputFeed> input_;
  // The exit status an "expect exit" line asks for, and that line.
  std::optional<std::pair<int, int>> expected_exit_;
};

}  // namespace vorn2
