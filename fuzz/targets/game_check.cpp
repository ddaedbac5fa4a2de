// The game folder as `vorn2-studio check` and `preview` read it: one data
// file of the example game is the input (see GameFileInput); the check runs
// with a small search, then the title, both presentations and the first
// frames are previewed on the display that the first byte also names. Bad
// files must give findings or an AuthorError.
#include "authoring/author_error.h"
#include "check_game.h"
#include "preview.h"
#include "support/example_game.h"
#include "support/game_file_input.h"
#include "support/key_host.h"

namespace {

using namespace vorn2::fuzz;
namespace studio = vorn2::studio;

constexpr std::size_t SEARCH_STATES = 2000;
constexpr int FRAMES_PREVIEWED = 8;

const ProcessFolder& game() {
  static const ProcessFolder f("game_check", write_example_game);
  return f;
}

void preview(const studio::PreviewRequest& request) {
  try {
    studio::preview(game().path(), request);
  } catch (const vorn2::authoring::AuthorError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const GameFileInput file(game(), {data, size});
  try {
    studio::check(game().path(), {SEARCH_STATES});
  } catch (const vorn2::authoring::AuthorError&) {
  }
  const char letter = letter_of(size == 0 ? 0 : data[0] / 32);
  preview({letter, 0, studio::PreviewKind::Title, 1});
  for (int chapter = 0; chapter <= 1; ++chapter) preview({letter, chapter, studio::PreviewKind::Scene, 1});
  for (int frame = 1; frame <= FRAMES_PREVIEWED; ++frame) preview({letter, 0, studio::PreviewKind::Frame, frame});
  return 0;
}
