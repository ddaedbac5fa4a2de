#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "frontend/sdl/sample_clock.h"

namespace vorn2 {
namespace {

constexpr std::int64_t BUFFER = 512;
constexpr std::uint64_t START = 10'000'000;  // the wall clock at the first buffer
constexpr std::int64_t LATENCY_SAMPLES = SampleClock::LATENCY * SampleClock::SAMPLE_RATE / PIT_HZ;  // 2399

// Sample positions that agree to within `tolerance`.
#define EXPECT_WITHIN(actual, expected, tolerance) EXPECT_LE(std::abs((actual) - (expected)), (tolerance))

// The wall clock when the device asks for the buffer at `position`, for a
// device running `drift` faster than the wall.
std::uint64_t wall_at(std::int64_t position, double drift = 0.0) {
  return START +
         static_cast<std::uint64_t>(static_cast<double>(position) * PIT_HZ / SampleClock::SAMPLE_RATE / (1.0 + drift));
}

TEST(SdlSampleClock, AnEventSoundsTheLatencyAfterItsTime) {
  SampleClock clock;
  clock.sync(0, START);
  EXPECT_EQ(clock.sample_at(START - SampleClock::LATENCY), 0);
  EXPECT_WITHIN(clock.sample_at(START), LATENCY_SAMPLES, 1);
  EXPECT_WITHIN(clock.sample_at(START + PIT_HZ), LATENCY_SAMPLES + SampleClock::SAMPLE_RATE, 1);
  // Earlier than the buffer: a negative position, rounded down.
  EXPECT_EQ(clock.sample_at(START - SampleClock::LATENCY - 1), -1);
  for (std::int64_t p : {0, 1, 47, 48000, 123457}) {
    EXPECT_EQ(clock.sample_at(START - SampleClock::LATENCY + SampleClock::start_of_sample(p)), p) << p;
    EXPECT_EQ(clock.sample_at(START - SampleClock::LATENCY + SampleClock::start_of_sample(p) - 1), p - 1) << p;
  }
}

TEST(SdlSampleClock, FollowsADeviceClockThatDriftsFromTheWall) {
  for (double drift : {1e-4, -1e-4, 5e-4}) {
    SampleClock clock;
    std::int64_t worst = 0;
    // An hour of buffers.
    for (std::int64_t p = 0; p < 3600 * SampleClock::SAMPLE_RATE; p += BUFFER) {
      const std::uint64_t wall = wall_at(p, drift);
      clock.sync(p, wall);
      worst = std::max(worst, std::abs(clock.sample_at(wall) - (p + LATENCY_SAMPLES)));
    }
    // Held to a few samples, where a fixed mapping would be off by seconds.
    EXPECT_LE(worst, 24) << drift;
  }
}

TEST(SdlSampleClock, TheJitterOfTheCallbackHardlyMovesTheSound) {
  SampleClock clock;
  const std::uint64_t event = START + PIT_HZ;
  std::vector<std::int64_t> heard;
  for (int i = 0; i < 400; ++i) {
    const std::int64_t p = i * BUFFER;
    // Buffers asked for in bursts: 4 ms early, then 4 ms late.
    const std::int64_t jitter = (i % 2 == 0 ? 1 : -1) * static_cast<std::int64_t>(cycles_from_seconds(0.004));
    clock.sync(p, static_cast<std::uint64_t>(static_cast<std::int64_t>(wall_at(p)) + jitter));
    if (i >= 100) heard.push_back(clock.sample_at(event));
  }
  const auto [low, high] = std::minmax_element(heard.begin(), heard.end());
  EXPECT_LE(*high - *low, 16);  // a third of a millisecond, against 8 ms of jitter
  EXPECT_WITHIN((*high + *low) / 2, SampleClock::SAMPLE_RATE + LATENCY_SAMPLES, 12);
}

TEST(SdlSampleClock, JumpsAfterAStallOfMoreThanTheLatency) {
  SampleClock clock;
  for (std::int64_t p = 0; p < 100 * BUFFER; p += BUFFER) clock.sync(p, wall_at(p));
  // The process was stopped for a second: the wall is far ahead of the samples.
  const std::int64_t p = 100 * BUFFER;
  const std::uint64_t wall = wall_at(p) + PIT_HZ;
  clock.sync(p, wall);
  EXPECT_WITHIN(clock.sample_at(wall), p + LATENCY_SAMPLES, 1);
  // The device raced ahead of the wall by more than the latency.
  const std::int64_t q = p + SampleClock::SAMPLE_RATE;
  clock.sync(q, wall + 1000);
  EXPECT_WITHIN(clock.sample_at(wall + 1000), q + LATENCY_SAMPLES, 1);
}

TEST(SdlSampleClock, TakesTheEventsDueInTheBufferInOrderAndKeepsTheRest) {
  SampleClock clock;
  clock.sync(0, START);
  const auto at_sample = [](std::int64_t p) {
    return static_cast<std::uint64_t>(START - SampleClock::LATENCY + SampleClock::start_of_sample(p));
  };
  ToneQueue queue;
  for (std::int64_t p : {-300, 10, 10, 511, 512, 2000}) queue.push(ToneEvent{at_sample(p), true, 100});
  std::vector<std::int64_t> taken;
  take_due_events(queue, clock, BUFFER, [&](const ToneEvent& e) { taken.push_back(clock.sample_at(e.time)); });
  EXPECT_EQ(taken, (std::vector<std::int64_t>{-300, 10, 10, 511}));
  ASSERT_NE(queue.front(), nullptr);
  EXPECT_EQ(clock.sample_at(queue.front()->time), 512);
  taken.clear();
  take_due_events(queue, clock, 2 * BUFFER, [&](const ToneEvent& e) { taken.push_back(clock.sample_at(e.time)); });
  EXPECT_EQ(taken, (std::vector<std::int64_t>{512}));
  EXPECT_EQ(clock.sample_at(queue.front()->time), 2000);
}

}  // namespace
}  // namespace vorn2
