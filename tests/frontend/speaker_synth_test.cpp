#include "frontend/common/speaker_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio_analysis.h"
#include "platform/clock.h"

namespace vorn2 {
namespace {

using Samples = std::vector<std::int16_t>;
constexpr double RATE = SpeakerSynth::SAMPLE_RATE;

Samples held_note(std::uint32_t divisor, double seconds) {
  SpeakerSynth synth(0);
  Samples out;
  synth.apply({1000, true, divisor}, out);
  synth.finish(cycles_from_seconds(seconds), out);
  return out;
}

// The same wave sampled without band-limiting: each sample the level of the
// square wave at its instant.
Samples naive_square(std::uint32_t divisor, std::size_t count) {
  Samples out;
  const auto level = static_cast<std::int16_t>(std::lround(SpeakerSynth::LEVEL * 32767));
  for (std::size_t n = 0; n < count; ++n) {
    const std::uint64_t cycle = n * std::uint64_t{PIT_HZ} / SpeakerSynth::SAMPLE_RATE;
    out.push_back(cycle % divisor < (divisor + 1) / 2 ? level : static_cast<std::int16_t>(-level));
  }
  return out;
}

double peak_dbfs(const Samples& s) {
  int peak = 0;
  for (const std::int16_t v : s) peak = std::max(peak, std::abs(int{v}));
  return 20 * std::log10(peak / 32768.0);
}

TEST(SpeakerSynth, HeldNotesHoldNothingButTheirHarmonics) {
  // Entries 62 (the highest note a tune reaches), 61, 36 and 0 of NOTE_DIVISORS.
  for (const std::uint32_t divisor : {220u, 233u, 987u, 7902u}) {
    const Samples s = held_note(divisor, 1.6);
    const double worst = test::worst_non_harmonic_db(s, 4800, double{PIT_HZ} / divisor, RATE);
    EXPECT_LE(worst, -60.0) << "divisor " << divisor;
  }
}

TEST(SpeakerSynth, ANaiveSquareWaveFailsTheSameCheck) {
  for (const std::uint32_t divisor : {220u, 233u}) {
    const Samples s = naive_square(divisor, 80000);
    EXPECT_GT(test::worst_non_harmonic_db(s, 4800, double{PIT_HZ} / divisor, RATE), -60.0) << "divisor " << divisor;
  }
}

TEST(SpeakerSynth, ANotePeaksAtAboutMinus12dBFS) {
  for (const std::uint32_t divisor : {220u, 987u, 7902u}) {
    const double peak = peak_dbfs(held_note(divisor, 0.5));
    EXPECT_GT(peak, -13.0) << "divisor " << divisor;
    EXPECT_LT(peak, -11.0) << "divisor " << divisor;
  }
}

// A note from `on` to `off` (timer cycles), rendered from 0 to `end`.
Samples note_between(std::uint32_t divisor, std::uint64_t on, std::uint64_t off, std::uint64_t end) {
  SpeakerSynth synth(0);
  Samples out;
  synth.apply({on, true, divisor}, out);
  synth.apply({off, false, divisor}, out);
  synth.finish(end, out);
  return out;
}

double sample_at(std::uint64_t cycles) { return static_cast<double>(cycles) * RATE / PIT_HZ; }

TEST(SpeakerSynth, SoundStartsAndStopsAtTheEventTimesWithoutClicks) {
  const std::uint64_t on = 12345, off = cycles_from_seconds(0.2) + 77, end = cycles_from_seconds(0.3);
  for (const std::uint32_t divisor : {220u, 1976u, 7902u}) {
    const Samples s = note_between(divisor, on, off, end);
    const double half = SpeakerSynth::LEVEL * 32767 / 2;
    std::size_t first = 0, last = 0;
    for (std::size_t n = 0; n < s.size(); ++n) {
      if (std::abs(s[n]) > half) {
        if (first == 0) first = n;
        last = n;
      }
    }
    // The first edge rises through half its height at the event; the last
    // falls to silence at the stop (within the edge and the half period before it).
    EXPECT_NEAR(static_cast<double>(first), sample_at(on), 1.0) << "divisor " << divisor;
    EXPECT_LE(static_cast<double>(last), sample_at(off) + 1.0);
    EXPECT_GE(static_cast<double>(last), sample_at(off) - sample_at(divisor / 2) - 1.0);
    // Silence before the first step's ringing and after the last one's.
    for (std::size_t n = 0; n + 32 < static_cast<std::size_t>(sample_at(on)); ++n) ASSERT_EQ(s[n], 0) << "sample " << n;
    for (auto n = static_cast<std::size_t>(sample_at(off)) + 34; n < s.size(); ++n) ASSERT_EQ(s[n], 0) << n;
    // No step from one sample to the next is larger than the wave's own.
    auto largest_step = [&](std::size_t from, std::size_t to) {
      int step = 0;
      for (std::size_t n = from + 1; n < to; ++n) step = std::max(step, std::abs(s[n] - s[n - 1]));
      return step;
    };
    // (Edges fall at other fractions of a sample there, hence the 1 % allowance.)
    const double steady =
        largest_step(static_cast<std::size_t>(sample_at(on)) + 2000, static_cast<std::size_t>(sample_at(off)) - 100);
    EXPECT_LE(largest_step(0, static_cast<std::size_t>(sample_at(on)) + 2000), 1.01 * steady) << "divisor " << divisor;
    EXPECT_LE(largest_step(static_cast<std::size_t>(sample_at(off)) - 100, s.size()), 1.01 * steady)
        << "divisor " << divisor;
  }
}

TEST(SpeakerSynth, SilenceStaysExactlyZero) {
  SpeakerSynth synth(500);
  Samples out;
  synth.render(cycles_from_seconds(1.0), out);
  synth.finish(cycles_from_seconds(2.0), out);
  EXPECT_NEAR(static_cast<double>(out.size()), 2 * RATE, 40);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t v) { return v == 0; }));
}

TEST(SpeakerSynth, RenderingInPiecesGivesTheSameSamples) {
  const Samples whole = note_between(233, 100, cycles_from_seconds(0.5), cycles_from_seconds(0.6));
  SpeakerSynth synth(0);
  Samples pieces;
  synth.apply({100, true, 233}, pieces);
  for (std::uint64_t t = 1000; t < cycles_from_seconds(0.5); t += 7919) synth.render(t, pieces);
  synth.apply({cycles_from_seconds(0.5), false, 233}, pieces);
  synth.finish(cycles_from_seconds(0.6), pieces);
  EXPECT_EQ(pieces, whole);
}

}  // namespace
}  // namespace vorn2
