#include <benchmark/benchmark.h>

#include <bitset>
#include <string>
#include <vector>

#include "authoring/engine_session.h"
#include "authoring/game_builder.h"
#include "core/story_records.h"
#include "core/story_tables.h"
#include "core/zone_roles.h"
#include "heap_peak.h"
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

constexpr int COUNTERS = 5;         // persons 1-5
constexpr int COUNTER_VALUES = 10;  // each counts 1..10

// A chapter of a million states: five persons met at once, each a counter
// that a talk with it moves on by one, round from 10 to 1 (step 2v - 1 waits
// for the one choice, step 2v has none and ends the talk at the next
// value). A state is the five counters, the current person and whether a
// talk waits for its choice.
std::vector<std::uint8_t> counting_chapter() {
  std::vector<std::uint8_t> tables(STORY_TABLES_BYTES, 0);
  const StoryTablesWriter t{tables.data()};
  for (int z = 1; z <= ZONE_COUNT; ++z) t.zone(z).set_area(24 * z, 0, 24 * z + 15, 199);
  for (int p = 1; p <= COUNTERS; ++p) {
    const auto person = static_cast<std::uint8_t>(p);
    const int first_etat = 2 * COUNTER_VALUES * (p - 1);
    t.zone(ZONE_MEET).set_value(p - 1, person);
    t.person(p).set_first_etat(static_cast<std::uint8_t>(first_etat));
    for (int v = 1; v <= COUNTER_VALUES; ++v) {
      const int next = v % COUNTER_VALUES + 1;
      const EtatWriter asking = t.etat(first_etat + 2 * v - 2);
      asking.set_choice_text(0, 1);
      asking.set_outcome(true, 0, 0, person, static_cast<std::uint8_t>(2 * v));
      t.etat(first_etat + 2 * v - 1).set_outcome(true, 0, 0, person, static_cast<std::uint8_t>(2 * next - 1));
    }
  }
  return tables;
}

// The search of that chapter, as states a second and the heap it holds at
// its most, a state.
void BM_SearchMillionStates(benchmark::State& state) {
  const std::vector<std::uint8_t> tables = counting_chapter();
  std::size_t states = 0;
  std::size_t heap = 0;
  for (auto _ : state) {
    bench::start_heap_peak();
    const studio::SearchResult r = studio::search_chapter(tables, 0, {studio::ChapterStart{}}, {}, 10'000'000);
    heap = bench::heap_peak();
    states += r.states;
    state.counters["states_a_search"] = static_cast<double>(r.states);
  }
  state.counters["states"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
  state.counters["bytes_a_state"] = static_cast<double>(heap) / state.counters["states_a_search"];
}
BENCHMARK(BM_SearchMillionStates)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn2
