#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "authoring/frame_encoder.h"
#include "authoring/story_packer.h"
#include "authoring/stream_packer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Story tables as a chapter fills them: a few bytes in a hundred set.
void BM_PackStoryStream(benchmark::State& state) {
  std::mt19937 rng(1);
  Bytes tables(12464, 0);
  for (auto& b : tables) b = rng() % 100 < 3 ? static_cast<std::uint8_t>(1 + rng() % 255) : 0;
  for (auto _ : state) benchmark::DoNotOptimize(vorn2::authoring::pack_story_stream(tables));
}
BENCHMARK(BM_PackStoryStream);

// One stream of a full-screen frame: runs and noise.
void BM_PackStream(benchmark::State& state) {
  std::mt19937 rng(2);
  Bytes stream(8000);
  for (std::size_t i = 0; i < stream.size(); ++i) {
    stream[i] = i > 0 && rng() % 2 ? stream[i - 1] : static_cast<std::uint8_t>(rng());
  }
  for (auto _ : state) benchmark::DoNotOptimize(vorn2::authoring::pack_stream(stream));
}
BENCHMARK(BM_PackStream);

// A whole title page of two-colour cells.
void BM_EncodeTitleFrame(benchmark::State& state) {
  std::mt19937 rng(3);
  vorn2::authoring::Image image{320, 200, std::vector<std::uint8_t>(320 * 200)};
  for (int y = 0; y < 200; ++y) {
    for (int x0 = 0; x0 < 320; x0 += 8) {
      const auto a = static_cast<std::uint8_t>(rng() % 16);
      const auto b = static_cast<std::uint8_t>(rng() % 16);
      for (int i = 0; i < 8; ++i) image.at(x0 + i, y) = rng() % 4 == 0 ? b : a;
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(vorn2::authoring::encode_frame(image, "title.png"));
}
BENCHMARK(BM_EncodeTitleFrame);

}  // namespace
