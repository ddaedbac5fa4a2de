/*
 * Puts the fuzz input in place of one example data file for a GameFileInput's lifetime, then
 * restores it.
 */
#include "support/game_file_input.h"

#include <iterator>

#include "support/example_game.h"

namespace vorn2::fuzz {

ChosenFile chosen_file(std::span<const std::uint8_t> input) {
  const auto& files = example_game().files;
  auto chosen = files.begin();
  // With 10 files, byte 23 picks index 3; empty input empties the first file.
  std::advance(chosen, input.empty() ? 0 : input[0] % files.size());
  return {chosen->first, input.empty() ? input : input.subspan(1)};
}

GameFileInput::GameFileInput(const ProcessFolder& folder, std::span<const std::uint8_t> input) : folder_(folder) {
  const ChosenFile file = chosen_file(input);
  name_ = file.name;
  folder_.write(name_, file.bytes);
}

// name_ is a key of this map, so at() finds it.
GameFileInput::~GameFileInput() { folder_.write(name_, example_game().files.at(name_)); }

}  // namespace vorn2::fuzz
