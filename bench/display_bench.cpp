#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "display/display_driver.h"
#include "platform/memory.h"
#include "startup/engine.h"
#include "text/data_files.h"

namespace vorn2 {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t FULL_SCREEN_BYTES = 64000;  // four planes of 16000 bytes
constexpr std::size_t GLYPH_CELL_BYTES = 64;      // 8 rows of 2 bytes in four planes

// An EGA engine in graphics mode with a busy 320 x 200 picture in its picture
// block and every colour a mixed pair.
struct EgaScreen {
  EgaScreen() : machine(MachineConfig{}), engine(machine) {
    select_driver(engine, 'E');
    allocate_memory_blocks(engine);
    for (int n = 0; n < 32; ++n) {
      engine.display.colour_tables[static_cast<std::size_t>(2 * n)] = static_cast<std::uint8_t>(n << 4);
      engine.display.colour_tables[static_cast<std::size_t>(2 * n + 1)] = static_cast<std::uint8_t>((n * 7 + 3) << 4);
    }
    std::uint8_t* picture = conventional(machine, engine.game.picture_block, 32000);
    std::uint32_t state = 1;
    for (std::size_t i = 0; i < 32000; ++i) {
      state = state * 1103515245 + 12345;
      picture[i] = static_cast<std::uint8_t>(state >> 24);
    }
    enter_graphics(engine);
  }
  Machine machine;
  Engine engine;
};

// Nanoseconds of one plain copy of `bytes`, measured now.
double copy_nanoseconds(std::size_t bytes) {
  std::vector<std::uint8_t> from(bytes, 1), to(bytes);
  const auto start = Clock::now();
  std::size_t copies = 0;
  do {
    for (int i = 0; i < 100; ++i) {
      benchmark::DoNotOptimize(from.data());
      std::memcpy(to.data(), from.data(), bytes);
      benchmark::ClobberMemory();
    }
    copies += 100;
  } while (Clock::now() - start < std::chrono::milliseconds(20));
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(copies);
}

// Runs `operation` as the benchmark and reports it as bytes per second of
// output and as a multiple of a plain copy of the same bytes.
template <typename Operation>
void measure(benchmark::State& state, std::size_t output_bytes, Operation operation) {
  EgaScreen s;
  const auto start = Clock::now();
  for (auto _ : state) {
    operation(s.engine);
    benchmark::ClobberMemory();
  }
  const double elapsed = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  const double per_operation = elapsed / static_cast<double>(state.iterations());
  const double copy = copy_nanoseconds(output_bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * output_bytes));
  state.counters["copy_ns"] = copy;
  state.counters["x_copy"] = per_operation / copy;
}

void BM_EgaPrepareFullScreen(benchmark::State& state) {
  measure(state, FULL_SCREEN_BYTES, [](Engine& e) { prepare_full_screen(e); });
}
BENCHMARK(BM_EgaPrepareFullScreen);

void BM_EgaShowFullScreen(benchmark::State& state) {
  measure(state, FULL_SCREEN_BYTES, [](Engine& e) { show_full_screen(e); });
}
BENCHMARK(BM_EgaShowFullScreen);

void BM_EgaShowPictureRectFullScreen(benchmark::State& state) {
  measure(state, FULL_SCREEN_BYTES, [](Engine& e) { show_picture_rect(e, 0, 0, 320, 200); });
}
BENCHMARK(BM_EgaShowPictureRectFullScreen);

void BM_EgaDrawGlyph(benchmark::State& state) {
  measure(state, GLYPH_CELL_BYTES, [](Engine& e) {
    e.text.text_row = 20;
    e.text.text_column = 12;
    draw_glyph(e, 0x83 - 32);
  });
}
BENCHMARK(BM_EgaDrawGlyph);

}  // namespace
}  // namespace vorn2
