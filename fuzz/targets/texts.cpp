// The text files: the input holds the common texts (pretext.bin) behind their
// length in two bytes, then the chapter texts (texte0.bin), then the choice
// byte of the display. Both are loaded and every message number 0..130 is
// shown, with and without the save prompt.
#include <algorithm>

#include "support/example_game.h"
#include "support/play.h"
#include "text/messages.h"

namespace {

using namespace vorn2::fuzz;

constexpr int LAST_NUMBER_SHOWN = 130;

const ProcessFolder& folder() {
  static const ProcessFolder f("texts", [](const ProcessFolder& made) { write_example_game(made); });
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::span<const std::uint8_t> files(data + 2, size - 3);
  const std::size_t common = std::min<std::size_t>(data[0] | (data[1] << 8), files.size());
  folder().write("pretext.bin", files.first(common));
  folder().write("texte0.bin", files.subspan(common));
  const char letter = letter_of(data[size - 1]);
  Play play(letter, folder().path(), folder() / "no-saves", {});
  until_exit([&] {
    set_up_memory(play);
    set_up_screen(play, example_colours(letter));
    play.guards.guard_free_memory();
    vorn2::Engine& e = play.engine;
    vorn2::load_common_texts(e);
    vorn2::load_chapter_texts(e);
    e.game.prompt_active = 1;
    for (int n = 0; n <= LAST_NUMBER_SHOWN; ++n) vorn2::show_message(e, n);
    e.game.prompt_active = 0;
    vorn2::show_message(e, vorn2::PROMPT_MESSAGE);
  });
  return 0;
}
