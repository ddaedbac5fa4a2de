#include "support/key_host.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "platform/machine.h"

namespace vorn2::fuzz {

namespace {

constexpr std::array<const char*, 28> KEY_NAMES{
    "Enter", "Space", "Up", "Down", "Left", "Right", "Home", "PgUp", "End", "PgDn", "a", "r", "s", "c",
    "Esc",   "O",     "F1", "F2",   "0",    "1",     "2",    "3",    "4",   "5",    "6", "7", "8", "9"};

const std::array<KeyBytes, 32>& step_table() {
  static const std::array<KeyBytes, 32> table = [] {
    std::array<KeyBytes, 32> t{};
    for (std::size_t i = 0; i < KEY_NAMES.size(); ++i) t[i] = *key_bytes(KEY_NAMES[i]);
    t[28] = {};      // a tick of waiting
    t[29] = {0x00};  // an extended-key prefix with no scan code after it
    t[30] = {0xFF};  // a typed FFh, which reads as no input
    t[31] = {'x'};   // a key that is no command
    return t;
  }();
  return table;
}

}  // namespace

void KeyHost::idle(Machine& machine) {
  // The program never waits for a key with a file open: a handle still open
  // here is one that nothing will close, and twenty of them block every file.
  for (std::size_t h = FIRST_FILE_HANDLE; h < machine.handles.size(); ++h) {
    if (machine.handles[h].open) {
      std::fprintf(stderr, "DOS handle %zu is open while the program waits for a key\n", h);
      std::abort();
    }
  }
  if (++polls_ > POLL_LIMIT || next_ == steps_.size()) throw ProgramExit{0};
  const KeyBytes& step = steps_[next_++];
  if (step.empty()) {
    machine.advance(TICK_CYCLES);
  } else {
    machine.keyboard.type(step);
  }
}

std::vector<KeyBytes> steps_of(std::span<const std::uint8_t> bytes) {
  std::vector<KeyBytes> steps;
  for (std::uint8_t b : bytes) steps.insert(steps.end(), (b >> 5) + 1u, step_table()[b & 0x1F]);
  return steps;
}

std::vector<KeyBytes> named_steps(std::initializer_list<const char*> names) {
  std::vector<KeyBytes> steps;
  for (const char* name : names) steps.push_back(*name ? *key_bytes(name) : KeyBytes{});
  return steps;
}

PlayInput split_play_input(std::span<const std::uint8_t> input) {
  if (input.size() < 2) return {input, {}, 0};
  const std::size_t keys = std::min<std::size_t>(input[input.size() - 1], input.size() - 2);
  const std::size_t file = input.size() - 2 - keys;
  return {input.first(file), input.subspan(file, keys), input[input.size() - 2]};
}

}  // namespace vorn2::fuzz
