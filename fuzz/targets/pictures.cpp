// The picture files: the input's first byte chooses the display, the rest is
// the chapter picture file (image0.bin), the presentation (prese0.bin) and the
// title picture (garde0.bin) at once. Every index entry is decoded and drawn
// through draw_frame and show_picture_rect at places on and off the screen,
// then the presentation and the title are shown.
#include "picture/pictures.h"

#include <array>

#include "files/data_files.h"
#include "story/pictures_on_screen.h"
#include "support/example_game.h"
#include "support/play.h"

namespace {

using namespace vorn2::fuzz;

constexpr int FRAME_NUMBERS_TRIED = 130;  // the 128 entries and a number past each end

struct Place {
  std::int16_t x, y;
};
constexpr std::array<Place, 9> PLACES{
    {{0, 0}, {6, 144}, {128, 40}, {317, 199}, {-3, -8}, {-32768, 32767}, {312, 0}, {0, 192}, {4, 100}}};

const ProcessFolder& folder() {
  static const ProcessFolder f("pictures", [](const ProcessFolder& made) {
    write_example_game(made);
    made.write("input", std::string());
    for (const char* name : {"image0.bin", "prese0.bin", "garde0.bin"}) made.link(name, "input");
  });
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  folder().write("input", {data + 1, size - 1});
  const char letter = letter_of(data[0]);
  Play play(letter, folder().path(), folder() / "no-saves", {});
  until_exit([&] {
    set_up_memory(play);
    set_up_screen(play, example_colours(letter));
    play.guards.guard_free_memory();
    vorn2::Engine& e = play.engine;
    vorn2::load_picture_file(e, "image0.bin");
    for (int n = 0; n < FRAME_NUMBERS_TRIED; ++n) {
      const Place& at = PLACES[static_cast<std::size_t>(n) % PLACES.size()];
      vorn2::draw_frame(e, n, at.x, at.y);
    }
    vorn2::show_presentation(e);
    vorn2::show_title_picture(e);
  });
  return 0;
}
