#include <benchmark/benchmark.h>

#include <vector>

#include "frontend/common/speaker_synth.h"
#include "platform/clock.h"

namespace vorn2 {
namespace {

constexpr double AUDIO_SECONDS = 10;

// Synthesis of ten seconds of the speaker (Arg 0: a tune of a new note every
// tick over the 63 reachable entries, with a rest every eighth; Arg 1: the
// highest note held, the most edges a tune can ask for). x_real_time is
// seconds of audio made per second.
void BM_SynthesizeSpeaker(benchmark::State& state) {
  static const std::uint16_t divisors[] = {7902, 5274, 3520, 2349, 1568, 1046, 698, 466, 311, 220};
  std::vector<ToneEvent> events;
  const std::uint64_t end = cycles_from_seconds(AUDIO_SECONDS);
  if (state.range(0) == 0) {
    int n = 0;
    for (std::uint64_t t = TICK_CYCLES; t < end; t += TICK_CYCLES, ++n) {
      events.push_back({t, n % 8 != 7, divisors[n % 10]});
    }
  } else {
    events.push_back({0, true, 220});
  }
  std::vector<std::int16_t> out;
  out.reserve(static_cast<std::size_t>(AUDIO_SECONDS * SpeakerSynth::SAMPLE_RATE) + 1000);
  for (auto _ : state) {
    out.clear();
    SpeakerSynth synth(0);
    for (const ToneEvent& event : events) synth.apply(event, out);
    synth.finish(end, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["x_real_time"] = benchmark::Counter(AUDIO_SECONDS, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SynthesizeSpeaker)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn2
