#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "core/engine.h"
#include "picture/pictures.h"
#include "plain_copy.h"
#include "platform/dos.h"

namespace vorn2 {
namespace {

constexpr int CELLS = 40 * 200;
constexpr std::size_t OUTPUT_BYTES = 4 * CELLS;

// Packets of `bytes`: with `runs`, repeats of 1..20 bytes, else literals of
// random bytes, 255 at a time (the reader's busiest case).
void pack(std::vector<std::uint8_t>& out, std::mt19937& random, bool runs) {
  // The last packet is cut to what is left: as literals, 8000 bytes make 31 packets of 255 and one
  // of 95.
  for (int left = CELLS; left > 0;) {
    const int n = std::min(left, runs ? 1 + static_cast<int>(random() % 20) : 255);
    if (runs) {
      // The count is 1 to 20, so it can't be mistaken for the 0x00 that opens a literal packet.
      out.insert(out.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(random())});
    } else {
      out.insert(out.end(), {0x00, static_cast<std::uint8_t>(n)});
      for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(random()));
    }
    left -= n;
  }
}

// decode_frame of a 320 x 200 frame (Arg 0: literal packets, 1: short
// repeats), against a plain copy of its 32000 output bytes, in processor time.
void BM_DecodeFullFrame(benchmark::State& state) {
  Machine machine({});
  Engine e(machine);
  std::vector<std::uint8_t> file(PICTURE_FILE_BUFFER_SIZE, 0);
  e.game.picture_file_buffer = file.data();
  e.game.picture_block = dos_allocate(machine, e.display.picture_block_size).value;
  std::mt19937 random(7);
  std::vector<std::uint8_t> frame{0x00, 39, 24};
  pack(frame, random, state.range(0) == 1);
  frame.insert(frame.end(), {0x00, 0x00});
  pack(frame, random, state.range(0) == 1);
  std::copy(frame.begin(), frame.end(), file.begin() + FRAME_INDEX_BYTES);

  const auto start = bench::CpuClock::now();
  for (auto _ : state) {
    decode_frame(e, FRAME_INDEX_BYTES);
    benchmark::ClobberMemory();
  }
  const auto decoding = bench::CpuClock::now() - start;
  if (e.picture.frame_width != 320) state.SkipWithError("the frame was rejected");
  const double decode_ns =
      std::chrono::duration<double, std::nano>(decoding).count() / static_cast<double>(state.iterations());
  const double copy_ns = bench::copy_nanoseconds(OUTPUT_BYTES);
  state.counters["ns_per_byte"] = decode_ns / OUTPUT_BYTES;
  state.counters["copy_ns_per_byte"] = copy_ns / OUTPUT_BYTES;
  state.counters["x_copy"] = decode_ns / copy_ns;
}
BENCHMARK(BM_DecodeFullFrame)->Arg(0)->Arg(1);

}  // namespace
}  // namespace vorn2
