#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/engine.h"
#include "display/display_driver.h"
#include "files/data_files.h"
#include "files/memory_blocks.h"
#include "frontend/common/host_options.h"
#include "plain_copy.h"
#include "platform/memory.h"

namespace vorn2 {
namespace {

// Processor time: the ratios hold on a loaded machine.
using Clock = bench::CpuClock;

// What each driver writes for the whole screen and for one glyph cell.
struct Card {
  char letter;
  std::size_t full_screen_bytes;
  std::size_t glyph_cell_bytes;
};
constexpr Card EGA{'E', 64000, 64};       // four planes of 16000 bytes; 8 rows of 2 bytes in four planes
constexpr Card CGA{'C', 16000, 16};       // two banks of 8000 bytes; 8 rows of 2 bytes
constexpr Card PC1512{'A', 64000, 64};    // four planes of two banks of 8000 bytes
constexpr Card TANDY{'T', 32000, 32};     // 200 rows of 160 bytes; 8 rows of 4 bytes
constexpr Card HERCULES{'H', 16000, 16};  // 200 rows of 80 bytes

// An engine on the card of `letter`, in graphics mode, with a busy 320 x 200
// picture in its picture block and every colour a mixed pair.
struct Screen {
  explicit Screen(char letter) : machine(config_for(letter)), engine(machine) {
    select_driver(engine, letter);
    allocate_memory_blocks(engine);
    const int shift = letter == 'T' ? 0 : 4;  // as start-up stores the colour-table file
    for (int n = 0; n < 32; ++n) {
      engine.display.colour_tables[static_cast<std::size_t>(2 * n)] = static_cast<std::uint8_t>((n & 15) << shift);
      engine.display.colour_tables[static_cast<std::size_t>(2 * n + 1)] =
          static_cast<std::uint8_t>(((n * 7 + 3) & 15) << shift);
    }
    std::uint8_t* picture = conventional(machine, engine.game.picture_block, 32000);
    std::uint32_t state = 1;
    for (std::size_t i = 0; i < 32000; ++i) {
      state = state * 1103515245 + 12345;
      picture[i] = static_cast<std::uint8_t>(state >> 24);
    }
    enter_graphics(engine);
  }
  static MachineConfig config_for(char letter) {
    MachineConfig config;
    config.video_card = video_card_for_letter(letter);
    return config;
  }
  Machine machine;
  Engine engine;
};

// Runs `operation` as the benchmark and reports it as bytes per second of
// output and as a multiple of a plain copy of the same bytes.
template <typename Operation>
void measure(benchmark::State& state, char letter, std::size_t output_bytes, Operation operation) {
  Screen s(letter);
  const auto start = Clock::now();
  for (auto _ : state) {
    operation(s.engine);
    benchmark::ClobberMemory();
  }
  const double elapsed = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  const double per_operation = elapsed / static_cast<double>(state.iterations());
  const double copy = bench::copy_nanoseconds(output_bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * output_bytes));
  state.counters["copy_ns"] = copy;
  state.counters["x_copy"] = per_operation / copy;
}

void BM_PrepareFullScreen(benchmark::State& state, Card card) {
  measure(state, card.letter, card.full_screen_bytes, [](Engine& e) { prepare_full_screen(e); });
}

void BM_ShowFullScreen(benchmark::State& state, Card card) {
  measure(state, card.letter, card.full_screen_bytes, [](Engine& e) { show_full_screen(e); });
}

void BM_ShowPictureRectFullScreen(benchmark::State& state, Card card) {
  measure(state, card.letter, card.full_screen_bytes, [](Engine& e) { show_picture_rect(e, 0, 0, 320, 200); });
}

void BM_DrawGlyph(benchmark::State& state, Card card) {
  measure(state, card.letter, card.glyph_cell_bytes, [](Engine& e) {
    e.text.text_row = 20;
    e.text.text_column = 12;
    draw_glyph(e, 0x83 - 32);
  });
}

#define DISPLAY_BENCHMARKS(name, card)                         \
  BENCHMARK_CAPTURE(BM_PrepareFullScreen, name, card);         \
  BENCHMARK_CAPTURE(BM_ShowFullScreen, name, card);            \
  BENCHMARK_CAPTURE(BM_ShowPictureRectFullScreen, name, card); \
  BENCHMARK_CAPTURE(BM_DrawGlyph, name, card)

DISPLAY_BENCHMARKS(Ega, EGA);
DISPLAY_BENCHMARKS(Cga, CGA);
DISPLAY_BENCHMARKS(Pc1512, PC1512);
DISPLAY_BENCHMARKS(Tandy, TANDY);
DISPLAY_BENCHMARKS(Hercules, HERCULES);

}  // namespace
}  // namespace vorn2
