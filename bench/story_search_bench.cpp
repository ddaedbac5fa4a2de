#include <benchmark/benchmark.h>

#include <bitset>
#include <string>
#include <vector>

#include "authoring/engine_session.h"
#include "authoring/game_builder.h"
#include "studio/story_search.h"

namespace vorn2 {
namespace {

// The story tables of the demo game's chapters, built from its sources once.
const std::vector<std::vector<std::uint8_t>>& demo_tables() {
  static const std::vector<std::vector<std::uint8_t>> tables = [] {
    const authoring::BuiltGame game = authoring::build_game(VORN2_SOURCE_DIR "/games/demo", {});
    std::vector<std::vector<std::uint8_t>> chapters;
    authoring::EngineSession session;
    for (int d = 0; game.files.contains("str" + std::to_string(d) + ".dat"); ++d) {
      const std::vector<std::uint8_t>& stream = game.files.at("str" + std::to_string(d) + ".dat");
      chapters.push_back(authoring::decode_story(session, stream).tables);
    }
    return chapters;
  }();
  return tables;
}

// The checker's search through every chapter of the demo game, each from
// the ends of the one before, as `vorn2-studio check` runs it; reported as
// states visited per second.
void BM_SearchDemoGame(benchmark::State& state) {
  const auto& chapters = demo_tables();
  std::bitset<FLAG_COUNT> relevant;
  for (const auto& tables : chapters) relevant |= studio::flags_read(tables);
  std::size_t states = 0;
  for (auto _ : state) {
    std::vector<studio::ChapterStart> starts{studio::ChapterStart{}};
    for (std::size_t d = 0; d < chapters.size(); ++d) {
      const studio::SearchResult r = studio::search_chapter(chapters[d], static_cast<int>(d), starts, relevant, 200000);
      states += r.states;
      starts = r.can_end ? r.ends : std::vector<studio::ChapterStart>{studio::ChapterStart{}};
    }
  }
  state.counters["states"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchDemoGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn2
