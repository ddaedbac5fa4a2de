// The chapter story data (str0.dat ...): loaded by load_story_data and walked
// by the main loop with the keys at the input's end (zone tests, meeting the
// persons, talks and their choices, undo, replay, save and restore), in the
// chapter and on the display that the input's choice byte names.
#include "startup/main_loop.h"
#include "support/example_game.h"
#include "support/play.h"

namespace {

using namespace vorn2::fuzz;

const ProcessFolder& folder() {
  static const ProcessFolder f("story_data", [](const ProcessFolder& made) {
    write_example_game(made);
    link_later_chapters(made);
    made.write("input", std::string());
    for (int n = 0; n <= 6; ++n) made.link("str" + std::to_string(n) + ".dat", "input");
  });
  return f;
}

// Where the run's saved games and person file go; emptied before every run.
const ProcessFolder& saves() {
  static const ProcessFolder f("story_data_saves", [](const ProcessFolder&) {});
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const PlayInput in = split_play_input({data, size});
  folder().write("input", in.file);
  saves().clear();
  const char letter = letter_of(in.choice);
  Play play(letter, folder().path(), saves().path(), steps_of(in.keys));
  until_exit([&] {
    set_up_memory(play);
    set_up_screen(play, example_colours(letter));
    start_chapter(play, in.choice / 5 % 7);
    vorn2::main_loop(play.engine);
  });
  return 0;
}
