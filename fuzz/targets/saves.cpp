// Saved games and the person file: the input's file is every slot's saved
// game (vorn0 ... vorn9) and the checkpoint's person file (perstmp.dat). The
// restore key loads it, with the prompts' keys given first, and redraws what
// it names; then the input's keys play on (a talk, an undo that reads the
// person file through restore_checkpoint, a replay). The save folder does not
// exist, so nothing the run writes shadows the file under test.
#include "startup/main_loop.h"
#include "support/example_game.h"
#include "support/play.h"

namespace {

using namespace vorn2::fuzz;

const ProcessFolder& folder() {
  static const ProcessFolder f("saves", [](const ProcessFolder& made) {
    write_example_game(made);
    link_later_chapters(made);
    for (int n = 2; n <= 6; ++n) made.link("str" + std::to_string(n) + ".dat", "str" + std::to_string(n % 2) + ".dat");
    made.write("input", std::string());
    for (int n = 0; n <= 9; ++n) made.link("vorn" + std::to_string(n), "input");
    made.link("perstmp.dat", "input");
  });
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const PlayInput in = split_play_input({data, size});
  folder().write("input", in.file);
  const char letter = letter_of(in.choice);
  std::vector<vorn2::KeyBytes> steps = named_steps({"c", "1", "Enter"});
  const std::vector<vorn2::KeyBytes> played = steps_of(in.keys);
  steps.insert(steps.end(), played.begin(), played.end());
  Play play(letter, folder().path(), folder() / "no-saves", std::move(steps));
  until_exit([&] {
    set_up_memory(play);
    set_up_screen(play, example_colours(letter));
    start_chapter(play, in.choice / 5 % 7);
    vorn2::main_loop(play.engine);
  });
  return 0;
}
