// The colour-table files (E, C, A, T, H): the input's first byte chooses the
// display, the rest is its colour-table file. The whole program runs from its
// entry: start-up reads the file, the title, the presentation, a portrait, an
// etat's picture and an animation go through the driver's picture conversion.
#include <string>
#include <vector>

#include "startup/program.h"
#include "support/example_game.h"
#include "support/play.h"

namespace {

using namespace vorn2::fuzz;

const ProcessFolder& folder() {
  static const ProcessFolder f("colours", [](const ProcessFolder& made) {
    write_example_game(made);
    made.write("input", std::string());
    for (const char letter : DISPLAY_LETTERS) made.link(std::string(1, letter), "input");
  });
  return f;
}

// Past the title to the meeting zone, then to the talk zone, the next choice
// and the confirm zone of the example game's first chapter.
std::vector<vorn2::KeyBytes> walk() {
  std::vector<vorn2::KeyBytes> steps = named_steps({"Space", "Enter"});
  const auto add = [&](const char* key, int times) {
    const std::vector<vorn2::KeyBytes> more = named_steps({key});
    for (int i = 0; i < times; ++i) steps.push_back(more.front());
  };
  add("Down", 7);
  add("Right", 19);
  add("Enter", 1);
  add("Down", 10);
  add("Left", 19);
  add("Enter", 1);
  add("Right", 5);
  add("Down", 2);
  add("Enter", 1);
  add("Down", 2);
  add("Enter", 2);
  return steps;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const char letter = letter_of(data[0]);
  folder().write("input", {data + 1, size - 1});
  Play play(letter, folder().path(), folder() / "no-saves", walk());
  const std::vector<std::string> args{std::string(1, letter), vorn2::LAUNCHER_MARKER};
  until_exit([&] { vorn2::run_program(play.engine, args); });
  return 0;
}
