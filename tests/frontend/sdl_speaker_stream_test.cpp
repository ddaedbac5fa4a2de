#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "frontend/sdl/speaker_stream.h"

namespace vorn2 {
namespace {

constexpr std::size_t BUFFER = 512;
constexpr std::uint64_t START = 5'000'000;  // the wall clock at the first buffer
constexpr std::uint32_t DIVISOR_1KHZ = 1193;

// A device that asks for one buffer after another, in step with the wall clock.
struct Device {
  ToneQueue queue;
  SpeakerStream stream{queue};
  std::vector<std::int16_t> played;

  std::uint64_t wall_now() const {
    return START + static_cast<std::uint64_t>(SampleClock::start_of_sample(static_cast<std::int64_t>(played.size())));
  }
  void play(double seconds) {
    const auto buffers = static_cast<std::size_t>(seconds * SampleClock::SAMPLE_RATE / BUFFER);
    for (std::size_t i = 0; i < buffers; ++i) {
      std::vector<std::int16_t> buffer(BUFFER, 1);
      stream.fill(buffer, wall_now());
      played.insert(played.end(), buffer.begin(), buffer.end());
    }
  }
};

std::int64_t first_sound(const std::vector<std::int16_t>& samples, std::size_t from = 0) {
  for (std::size_t i = from; i < samples.size(); ++i) {
    if (std::abs(samples[i]) > 100) return static_cast<std::int64_t>(i);
  }
  return -1;
}

// The sample `seconds` after the first buffer was asked for, plus the latency.
std::int64_t heard_at(double seconds) { return static_cast<std::int64_t>((seconds + 0.05) * SampleClock::SAMPLE_RATE); }

TEST(SdlSpeakerStream, ANoteSoundsTheLatencyAfterItsTimeAtItsPitch) {
  Device device;
  device.play(0.1);
  // The engine, a little ahead of the wall clock, starts a note at 0.12 s...
  device.queue.push(ToneEvent{START + cycles_from_seconds(0.12), true, DIVISOR_1KHZ});
  device.play(0.1);
  // ...and ends it 0.2 s later.
  device.queue.push(ToneEvent{START + cycles_from_seconds(0.32), false, 0});
  device.play(0.4);
  const auto& played = device.played;
  const std::int64_t start = first_sound(played);
  EXPECT_LE(std::abs(start - heard_at(0.12)), 48) << start;  // within a millisecond
  // A square wave of 1 kHz: 180 rising zero crossings in 0.18 s of it.
  int rises = 0;
  const auto held = static_cast<std::size_t>(start + 480);
  for (std::size_t i = held; i < held + 180 * 48; ++i) rises += played[i] < 0 && played[i + 1] >= 0;
  EXPECT_NEAR(rises, 180, 1);
  std::int64_t last_loud = start;
  for (std::size_t i = held; i < played.size(); ++i) {
    if (std::abs(played[i]) > 100) last_loud = static_cast<std::int64_t>(i);
  }
  EXPECT_LE(std::abs(last_loud - heard_at(0.32)), 48) << last_loud;
}

TEST(SdlSpeakerStream, SilenceFillsTheBuffersWhileNothingSounds) {
  Device device;
  device.play(0.5);
  EXPECT_EQ(first_sound(device.played), -1);
  for (std::int16_t s : device.played) ASSERT_EQ(s, 0);
}

TEST(SdlSpeakerStream, AnEventThatComesLateSoundsAtTheStartOfTheNextBuffer) {
  Device device;
  device.play(0.2);
  const std::size_t next = device.played.size();
  // Stamped 0.1 s ago: further back than the latency.
  device.queue.push(ToneEvent{device.wall_now() - cycles_from_seconds(0.1), true, DIVISOR_1KHZ});
  device.play(0.05);
  const std::int64_t start = first_sound(device.played);
  EXPECT_GE(start, static_cast<std::int64_t>(next) - 32);
  EXPECT_LE(start, static_cast<std::int64_t>(next) + 32);
}

TEST(SdlSpeakerStream, AnEventBeyondTheBufferWaitsForItsOwn) {
  Device device;
  device.play(0.05);
  device.queue.push(ToneEvent{device.wall_now() + cycles_from_seconds(0.3), true, DIVISOR_1KHZ});
  device.play(0.3);
  EXPECT_EQ(first_sound(device.played), -1);
  ASSERT_NE(device.queue.front(), nullptr);
  device.play(0.1);
  EXPECT_EQ(device.queue.front(), nullptr);
  const std::int64_t expected = heard_at(0.05 + 0.3);
  EXPECT_LE(std::abs(first_sound(device.played) - expected), 48 + static_cast<std::int64_t>(BUFFER));
}

}  // namespace
}  // namespace vorn2
