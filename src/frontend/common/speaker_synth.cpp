#include "frontend/common/speaker_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/clock.h"

namespace vorn2 {

namespace {

constexpr int HALF_TAPS = 32;                 // a step rises over 2 x 32 samples
constexpr int TAPS = 2 * HALF_TAPS + 1;       // samples one step touches
constexpr int PHASES = 256;                   // table points per sample
constexpr double CUTOFF = 0.45;               // of the sample rate (21.6 kHz)
constexpr double KAISER_BETA = 10.0;          // side lobes about 100 dB down
constexpr std::size_t BUFFER_SAMPLES = 4096;  // room for pending steps

double bessel_i0(double x) {
  double term = 1, sum = 1;
  for (int k = 1; term > 1e-17 * sum; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

// The low-pass impulse at x samples from the step: a sinc with its first zero
// at 1 / (2 CUTOFF) samples, under a Kaiser window reaching 0 at HALF_TAPS.
double windowed_sinc(double x) {
  const double t = x / HALF_TAPS;
  if (std::abs(t) >= 1) return 0;
  const double arg = 2 * std::numbers::pi * CUTOFF * x;
  const double sinc = x == 0 ? 1 : std::sin(arg) / arg;
  return 2 * CUTOFF * sinc * bessel_i0(KAISER_BETA * std::sqrt(1 - t * t)) / bessel_i0(KAISER_BETA);
}

// Row q (0..PHASES) holds, for a unit step at q / PHASES of a sample after
// sample i, how much each of the samples i - HALF_TAPS + 1 .. i + HALF_TAPS + 1
// rises: differences of the band-limited step, so every row adds up to 1.
const std::vector<double>& step_kernels() {
  static const std::vector<double> kernels = [] {
    // The band-limited step at x = k / PHASES - HALF_TAPS, from 0 to 1,
    // integrated with Simpson's rule over each table interval.
    const int points = 2 * HALF_TAPS * PHASES + 1;
    const double h = 1.0 / PHASES;
    std::vector<double> rise(points, 0.0);
    for (int k = 1; k < points; ++k) {
      const double x0 = (k - 1) * h - HALF_TAPS;
      rise[k] = rise[k - 1] + h / 6 * (windowed_sinc(x0) + 4 * windowed_sinc(x0 + h / 2) + windowed_sinc(x0 + h));
    }
    const double total = rise.back();
    auto at = [&](int k) { return k <= 0 ? 0.0 : k >= points - 1 ? 1.0 : rise[k] / total; };
    std::vector<double> rows((PHASES + 1) * TAPS);
    for (int q = 0; q <= PHASES; ++q) {
      for (int j = 0; j < TAPS; ++j) {
        const int upper = (j + 1) * PHASES - q;  // the step's value at sample i - HALF_TAPS + 1 + j
        rows[q * TAPS + j] = at(upper) - at(upper - PHASES);
      }
    }
    return rows;
  }();
  return kernels;
}

std::int16_t pcm(double level) {
  const double value = std::round(level * SpeakerSynth::LEVEL * 32767.0);
  return static_cast<std::int16_t>(std::clamp(value, -32768.0, 32767.0));
}

}  // namespace

SpeakerSynth::SpeakerSynth(std::uint64_t start)
    : start_(start), known_until_(start), deltas_(BUFFER_SAMPLES, 0.0), base_(-HALF_TAPS), emitted_(-HALF_TAPS) {
  step_kernels();
}

std::int64_t SpeakerSynth::sample_floor(std::uint64_t time) const {
  return static_cast<std::int64_t>((time - start_) * SAMPLE_RATE / PIT_HZ);
}

void SpeakerSynth::add_step(std::uint64_t time, double height, std::vector<std::int16_t>& out) {
  const std::uint64_t scaled = (time - start_) * SAMPLE_RATE;
  const auto sample = static_cast<std::int64_t>(scaled / PIT_HZ);
  // Make room: every sample before this step's first is complete.
  if (sample + HALF_TAPS + 2 - base_ > static_cast<std::int64_t>(deltas_.size())) {
    emit(sample - HALF_TAPS + 1, out);
  }
  const double phase = static_cast<double>(scaled % PIT_HZ) * PHASES / PIT_HZ;
  const int row = std::min(static_cast<int>(phase), PHASES - 1);
  const double mix = phase - row;
  const double* lower = step_kernels().data() + row * TAPS;
  const double* upper = lower + TAPS;
  double* target = deltas_.data() + (sample - HALF_TAPS + 1 - base_);
  for (int j = 0; j < TAPS; ++j) target[j] += height * (lower[j] + mix * (upper[j] - lower[j]));
}

void SpeakerSynth::emit(std::int64_t until, std::vector<std::int16_t>& out) {
  const auto size = static_cast<std::int64_t>(deltas_.size());
  for (; emitted_ < until; ++emitted_) {
    // Steps are pending only within the buffer; beyond it the level holds.
    if (emitted_ - base_ < size) sum_ += deltas_[static_cast<std::size_t>(emitted_ - base_)];
    if (emitted_ >= 0) out.push_back(pcm(sum_));
  }
  // Move the pending steps to the front of the buffer.
  const auto done = static_cast<std::size_t>(std::min(emitted_ - base_, size));
  base_ = emitted_;
  if (done == 0) return;
  std::move(deltas_.begin() + static_cast<std::ptrdiff_t>(done), deltas_.end(), deltas_.begin());
  std::fill(deltas_.end() - static_cast<std::ptrdiff_t>(done), deltas_.end(), 0.0);
}

void SpeakerSynth::render(std::uint64_t time, std::vector<std::int16_t>& out) {
  if (time <= known_until_) return;
  while (on_ && next_edge_ < time) {
    const double target = level_ > 0 ? -1.0 : 1.0;
    add_step(next_edge_, target - level_, out);
    level_ = target;
    next_edge_ += target > 0 ? high_cycles_ : low_cycles_;
  }
  known_until_ = time;
  emit(sample_floor(time) - HALF_TAPS + 1, out);
}

void SpeakerSynth::apply(const ToneEvent& event, std::vector<std::int16_t>& out) {
  render(event.time, out);
  const double target = event.on ? 1.0 : 0.0;
  if (target != level_) add_step(event.time, target - level_, out);
  level_ = target;
  on_ = event.on;
  if (on_) {
    // Mode 3: the output goes high when the count is loaded; an odd count
    // stays high one cycle longer than low.
    const std::uint64_t divisor = std::max<std::uint32_t>(event.divisor, 1);
    high_cycles_ = (divisor + 1) / 2;
    low_cycles_ = divisor / 2;
    next_edge_ = event.time + high_cycles_;
  }
}

void SpeakerSynth::finish(std::uint64_t time, std::vector<std::int16_t>& out) {
  apply(ToneEvent{time, false, 0}, out);
  emit(sample_floor(time) + HALF_TAPS + 2, out);
}

}  // namespace vorn2
