#include <benchmark/benchmark.h>

#include <memory>

#include "e2e/seven_chapter_game.h"
#include "e2e/seven_chapter_play.h"
#include "platform/clock.h"
#include "story/chapter.h"
#include "support/headless_run.h"

namespace vorn2 {
namespace {

// The seven-chapter game of the end-to-end tests, built once.
const test::TestGame& built_game() {
  static const std::unique_ptr<test::TestGame> game = [] {
    auto g = std::make_unique<test::TestGame>();
    test::write_seven_chapter_game(*g);
    g->build();
    return g;
  }();
  return *game;
}

// The whole game played by its script, from the title page to Esc after the
// last picture, in virtual time: x_real_time is simulated seconds per real second.
// With argument 0 the keys come as fast as the program takes them; with n,
// n seconds pass before each choice, so that the waiting (polls and the
// music's timer ticks) takes most of the time.
void BM_WholeGame(benchmark::State& state) {
  const test::TestGame& game = built_game();
  const std::string script = test::shortest_play(state.range(0) == 0 ? "" : std::to_string(state.range(0)));
  double simulated = 0;
  for (auto _ : state) {
    const test::HeadlessRun run = test::run_headless(game.data(), game.saves(), script);
    if (run.status != 0) {
      state.SkipWithError("the play did not reach the end of the game");
      return;
    }
    simulated += seconds_from_cycles(run.machine->now());
  }
  state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["simulated_s_per_play"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WholeGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One complete chapter load, media and story data, as at a chapter change:
// presentation and heading, texts, picture file, tune, the four tables.
void BM_ChapterLoad(benchmark::State& state) {
  const test::TestGame& game = built_game();
  // Start-up up to chapter 0's first wait, where the script ends.
  test::HeadlessRun run = test::run_headless(game.data(), game.saves(), "key Enter\nkey Space\n");
  Engine& e = *run.engine;
  e.game.chapter = 1;
  for (auto _ : state) {
    load_chapter(e, false);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ChapterLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorn2
