// The speaker's synthesis in a wasm of its own, for the page's audio
// worklet: the page gives it the speaker's tone events and how far the sound
// is known, and it gives back 48 kHz samples in -1..1, off the page's thread.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "frontend/common/speaker_synth.h"

namespace {

std::optional<vorn2::SpeakerSynth> synth;
std::vector<std::int16_t> samples;
std::vector<float> levels;

// Machine times come as JavaScript numbers: whole, and exact below 2^53.
std::uint64_t cycles(double time) { return static_cast<std::uint64_t>(time); }

}  // namespace

extern "C" {

// The sound starts at `time`, the speaker silent then.
EMSCRIPTEN_KEEPALIVE void speaker_start(double time) {
  synth.emplace(cycles(time));
  samples.clear();
}

// The speaker changes at `time`, no earlier than any time given before.
EMSCRIPTEN_KEEPALIVE void speaker_tone(double time, int on, unsigned divisor) {
  if (synth) synth->apply({cycles(time), on != 0, divisor}, samples);
}

// The samples complete once the sound is known up to `time`: how many, at speaker_levels().
EMSCRIPTEN_KEEPALIVE int speaker_render(double time) {
  if (synth) synth->render(cycles(time), samples);
  levels.resize(samples.size());
  std::transform(samples.begin(), samples.end(), levels.begin(),
                 [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
  samples.clear();
  return static_cast<int>(levels.size());
}

EMSCRIPTEN_KEEPALIVE const float* speaker_levels() { return levels.data(); }

}  // extern "C"
