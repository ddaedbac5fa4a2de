/*
 * Swaps one file of a folder for the input and puts the built one back on destruction, so the
 * folder can serve many inputs.
 */
#include "support/game_file_input.h"

#include <iterator>

#include "support/example_game.h"

namespace vorn2::fuzz {

GameFileInput::GameFileInput(const ProcessFolder& folder, std::span<const std::uint8_t> input) : folder_(folder) {
  const auto& files = example_game().files;
  auto chosen = files.begin();
  // Empty input picks the first file and leaves it empty.
  std::advance(chosen, input.empty() ? 0 : input[0] % files.size());
  name_ = chosen->first;
  folder_.write(name_, input.empty() ? input : input.subspan(1));
}

GameFileInput::~GameFileInput() { folder_.write(name_, example_game().files.at(name_)); }

}  // namespace vorn2::fuzz
