// The game folder as `vorn2-studio extract` reads it: one data file of the
// example game is the input (see GameFileInput); extract_game decodes every
// file, writes the sources and builds them back. Bad files must be refused
// with an AuthorError. (game_extract decodes the one file, in memory.)
#include "authoring/author_error.h"
#include "extract_game.h"
#include "support/example_game.h"
#include "support/game_file_input.h"

namespace {

using namespace vorn2::fuzz;

const ProcessFolder& game() {
  static const ProcessFolder f("game_extract_folder", write_example_game);
  return f;
}

// Where the sources go; emptied before every run, as extract wants it.
const ProcessFolder& sources() {
  static const ProcessFolder f("game_extract_sources", [](const ProcessFolder&) {});
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const GameFileInput file(game(), {data, size});
  sources().clear();
  try {
    vorn2::studio::extract_game(game().path(), sources().path());
  } catch (const vorn2::authoring::AuthorError&) {
  }
  return 0;
}
