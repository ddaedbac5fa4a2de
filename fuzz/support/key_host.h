#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "frontend/headless/script.h"
#include "platform/host.h"

namespace vorn2::fuzz {

// The player of a fuzz run: each poll that finds nothing waiting gets the next
// step, a key press or (no bytes) one tick of waiting. The run ends, with
// ProgramExit, when the steps are used up or after POLL_LIMIT such polls (a
// replay's pauses poll thousands of times). A DOS file left open while the
// program waits is reported as a crash.
class KeyHost final : public Host {
 public:
  static constexpr int POLL_LIMIT = 50000;

  explicit KeyHost(std::vector<KeyBytes> steps) : steps_(std::move(steps)) {}
  void idle(Machine& machine) override;

 private:
  std::vector<KeyBytes> steps_;
  std::size_t next_ = 0;
  int polls_ = 0;
};

// The steps that fuzz bytes stand for: the low five bits of a byte choose one
// of 32 steps (the game's keys, digits, a tick of waiting, a lone extended-key
// prefix, a typed FFh), the high three bits repeat it 1 to 8 times.
std::vector<KeyBytes> steps_of(std::span<const std::uint8_t> bytes);

// Steps by the headless script's key names ("" for a tick of waiting).
std::vector<KeyBytes> named_steps(std::initializer_list<const char*> names);

// An input of the targets that play the game: the data file under test, then
// the key bytes, then a byte that chooses the display and the chapter, then
// the number of key bytes.
struct PlayInput {
  std::span<const std::uint8_t> file;
  std::span<const std::uint8_t> keys;
  std::uint8_t choice = 0;
};
PlayInput split_play_input(std::span<const std::uint8_t> input);

// The five display letters, and the one an input's choice byte names.
inline constexpr char DISPLAY_LETTERS[] = {'E', 'C', 'A', 'T', 'H'};
inline char letter_of(std::uint8_t choice) { return DISPLAY_LETTERS[choice % 5]; }

}  // namespace vorn2::fuzz
