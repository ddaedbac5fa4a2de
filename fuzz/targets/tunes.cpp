// The tunes (music0.bin): loaded by music_load and played by the tick
// handler for 4000 ticks, then loaded again while playing, as a chapter
// change does, and played on.
#include "music/music_player.h"
#include "platform/clock.h"
#include "support/example_game.h"
#include "support/play.h"

namespace {

using namespace vorn2::fuzz;

constexpr int TICKS_PLAYED = 4000;

const ProcessFolder& folder() {
  static const ProcessFolder f("tunes", [](const ProcessFolder& made) { write_example_game(made); });
  return f;
}

void play_ticks(vorn2::Machine& machine, int ticks) {
  for (int t = 0; t < ticks; ++t) machine.advance(vorn2::TICK_CYCLES);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  folder().write("music0.bin", {data, size});
  Play play('E', folder().path(), folder() / "no-saves", {});
  until_exit([&] {
    set_up_memory(play);
    vorn2::Engine& e = play.engine;
    vorn2::music_install(e);
    play.guards.guard_free_memory();
    vorn2::music_load(e);
    vorn2::music_start(e);
    play_ticks(play.machine, TICKS_PLAYED);
    vorn2::music_load(e);
    play_ticks(play.machine, TICKS_PLAYED / 4);
    vorn2::music_remove(e);
  });
  return 0;
}
