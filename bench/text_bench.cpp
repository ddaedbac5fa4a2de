/*
 * Measures, in processor time, how long the engine takes to load and expand a chapter's four story
 * tables and to print a full window of text. Each benchmark sets up a temporary game folder and an
 * engine on it, prepares its input once, then hands its work and a plain memory copy to
 * run_against_copy, which reports the ratio as x_copy. The folder must be declared before the
 * engine, so that it is removed only after the engine is gone. The story benchmarks load once
 * before timing, to have decoded tables for the copy to put back.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/engine.h"
#include "core/story_tables.h"
#include "cpu_clock.h"
#include "display/display_driver.h"
#include "files/data_files.h"
#include "files/memory_blocks.h"
#include "input/pointer.h"
#include "platform/memory.h"
#include "text/messages.h"
#include "text/story_data.h"

namespace vorn2 {
namespace {

// The four tables laid end to end: person, animation, zone, etat. decoded_tables and copy_tables
// both rely on this order.
constexpr int TABLE_BYTES = PERSON_TABLE_BYTES + ANIMATION_TABLE_BYTES + ZONE_TABLE_BYTES + ETAT_TABLE_BYTES;

// Processor nanoseconds per call of `work`, over enough calls to measure.
template <typename Work>
double ns_per_call(Work work) {
  // Spreads the cost of the two clock reads over many calls, since one small copy is too short to
  // time alone.
  constexpr int CALLS = 20000;
  const auto start = bench::CpuClock::now();
  for (int i = 0; i < CALLS; ++i) work();
  const auto elapsed = bench::CpuClock::now() - start;
  return std::chrono::duration<double, std::nano>(elapsed).count() / CALLS;
}

// Runs the benchmark loop over `work` and reports its time per call against `copy`'s.
template <typename Work, typename Copy>
void run_against_copy(benchmark::State& state, Work work, Copy copy) {
  const auto start = bench::CpuClock::now();
  for (auto _ : state) work();
  const auto elapsed = bench::CpuClock::now() - start;
  const double ns = std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(state.iterations());
  // The copy is timed here, after the benchmark loop, so it adds nothing to the reported time.
  // Work of 3000 ns against a copy of 300 ns gives 10.
  state.counters["x_copy"] = ns / ns_per_call(copy);
}

// A game folder in the temporary folder, removed afterwards.
struct BenchFolder {
  BenchFolder() {
    std::random_device rd;
    // The random number keeps runs at the same time out of each other's folders.
    path = std::filesystem::temp_directory_path() / ("vorn2-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~BenchFolder() {
    // With an error code, a failed removal is ignored instead of throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

// An engine with its blocks and tables, on a machine whose game folder is `folder`.
struct BenchEngine {
  explicit BenchEngine(const std::filesystem::path& folder) : machine(config(folder)), e(machine) {
    allocate_memory_blocks(e);
    GameState& g = e.game;
    g.person_table = heap_allocate(machine, PERSON_TABLE_BYTES);
    g.animation_table = heap_allocate(machine, ANIMATION_TABLE_BYTES);
    g.zone_table = heap_allocate(machine, ZONE_TABLE_BYTES);
    g.etat_table = heap_allocate(machine, ETAT_TABLE_BYTES);
  }
  static MachineConfig config(const std::filesystem::path& folder) {
    MachineConfig c;
    c.game_folder = folder;
    c.save_folder = folder;
    return c;
  }
  // The decoded bytes, copied as they are into the four tables.
  void copy_tables(const std::vector<std::uint8_t>& decoded) {
    GameState& g = e.game;
    const std::uint8_t* from = decoded.data();
    std::memcpy(g.person_table, from, PERSON_TABLE_BYTES);
    // Each += steps over the table just copied, so these calls must stay in table order.
    std::memcpy(g.animation_table, from += PERSON_TABLE_BYTES, ANIMATION_TABLE_BYTES);
    std::memcpy(g.zone_table, from += ANIMATION_TABLE_BYTES, ZONE_TABLE_BYTES);
    std::memcpy(g.etat_table, from += ZONE_TABLE_BYTES, ETAT_TABLE_BYTES);
    benchmark::ClobberMemory();
  }
  // Declared before the engine, which is constructed from it.
  Machine machine;
  Engine e;
};

// 2000 bytes of six literals and a run of 44 zeros, over and over: they
// decode to 12500 bytes, more than the four tables hold.
std::vector<std::uint8_t> full_story_stream() {
  std::vector<std::uint8_t> stream;
  while (stream.size() < STORY_STREAM_BYTES) {
    // The literals are 37, 74 and so on up to 222: none is zero, which would start a run, and all
    // fit a byte.
    for (std::uint8_t b = 1; b <= 6; ++b) stream.push_back(static_cast<std::uint8_t>(b * 37));
    stream.push_back(0x00);
    stream.push_back(44);
  }
  return stream;
}

std::vector<std::uint8_t> decoded_tables(Engine& e) {
  const GameState& g = e.game;
  std::vector<std::uint8_t> all(TABLE_BYTES);
  auto at = std::copy_n(g.person_table, PERSON_TABLE_BYTES, all.begin());
  at = std::copy_n(g.animation_table, ANIMATION_TABLE_BYTES, at);
  at = std::copy_n(g.zone_table, ZONE_TABLE_BYTES, at);
  std::copy_n(g.etat_table, ETAT_TABLE_BYTES, at);
  return all;
}

void BM_LoadStoryData(benchmark::State& state) {
  BenchFolder folder;
  const std::vector<std::uint8_t> stream = full_story_stream();
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(folder.path / "str0.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
  BenchEngine bench(folder.path);
  load_story_data(bench.e);
  const std::vector<std::uint8_t> decoded = decoded_tables(bench.e);
  run_against_copy(
      state, [&] { load_story_data(bench.e); }, [&] { bench.copy_tables(decoded); });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * TABLE_BYTES);
}
BENCHMARK(BM_LoadStoryData);

// The expansion alone, from the stream already in story_stream_block.
void BM_DecodeStoryStream(benchmark::State& state) {
  BenchFolder folder;
  const std::vector<std::uint8_t> stream = full_story_stream();
  std::ofstream(folder.path / "str0.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
  BenchEngine bench(folder.path);
  load_story_data(bench.e);
  const std::vector<std::uint8_t> decoded = decoded_tables(bench.e);
  Engine& e = bench.e;
  GameState& g = e.game;
  auto decode = [&] {
    // The place in the stream and the zeros still owed carry over from one table to the next, so
    // both are reset before each pass.
    e.text.story_position = 0;
    e.text.pending_zeros = 0;
    fill_story_table(e, g.person_table, PERSON_TABLE_BYTES);
    fill_story_table(e, g.animation_table, ANIMATION_TABLE_BYTES);
    fill_story_table(e, g.zone_table, ZONE_TABLE_BYTES);
    fill_story_table(e, g.etat_table, ETAT_TABLE_BYTES);
    benchmark::ClobberMemory();
  };
  run_against_copy(state, decode, [&] { bench.copy_tables(decoded); });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * TABLE_BYTES);
}
BENCHMARK(BM_DecodeStoryStream);

// A message that fills the text window: rows 18..23, columns 10..38.
std::vector<std::uint8_t> text_window_message() {
  // The row is stored plus 0x40 and the column plus 0x41: row 18 becomes 0x52, column 10 becomes
  // 0x4B.
  std::vector<std::uint8_t> m{CODE_POSITION, 0x40 + 18, 0x41 + 10};
  for (int row = 0; row < 6; ++row) {
    if (row > 0) m.push_back(CODE_NEW_LINE);
    for (int column = 0; column < 29; ++column) m.push_back(static_cast<std::uint8_t>('a' + (row + column) % 26));
  }
  m.push_back(CODE_END);
  return m;
}

void BM_PrintTextWindow(benchmark::State& state) {
  BenchFolder folder;
  BenchEngine bench(folder.path);
  Engine& e = bench.e;
  enter_graphics(e);
  home_pointer(e);
  e.game.title_phase = 0;
  const std::vector<std::uint8_t> message = text_window_message();
  std::uint8_t* text_block = conventional(bench.machine, e.game.text_block, TEXT_BLOCK_BYTES);
  std::memcpy(text_block, message.data(), message.size());
  std::vector<std::uint8_t> copy(message.size());
  // The copy moves only the 183 message bytes, not the pixels drawn, so x_copy here is relative to
  // the input.
  run_against_copy(
      state, [&] { print_text(e, 0); },
      [&] {
        std::memcpy(copy.data(), text_block, message.size());
        benchmark::ClobberMemory();
      });
  // Counts the 174 letters printed, without the control codes.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 6 * 29);
}
BENCHMARK(BM_PrintTextWindow);

}  // namespace
}  // namespace vorn2
