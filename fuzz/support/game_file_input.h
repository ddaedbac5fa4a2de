#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "support/process_folder.h"

namespace vorn2::fuzz {

// The example game's data file that an input stands for: its first byte
// chooses the file (among the example's files, by name), the rest is the file.
struct ChosenFile {
  std::string name;
  std::span<const std::uint8_t> bytes;
};
ChosenFile chosen_file(std::span<const std::uint8_t> input);

// A game folder holding the example game, in which one data file at a time
// is the input under test (chosen_file).
class GameFileInput {
 public:
  GameFileInput(const ProcessFolder& folder, std::span<const std::uint8_t> input);
  ~GameFileInput();  // the example's own file again
  GameFileInput(const GameFileInput&) = delete;
  GameFileInput& operator=(const GameFileInput&) = delete;

 private:
  const ProcessFolder& folder_;
  std::string name_;
};

}  // namespace vorn2::fuzz
