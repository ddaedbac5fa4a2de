#pragma once
#include <cstdint>

#include "frontend/sdl/tone_queue.h"
#include "platform/clock.h"

namespace vorn2 {

// Where the machine's time falls in the stream of samples the audio device
// plays. The device has its own time in timer cycles, in which its sample p
// starts at p * PIT_HZ / SAMPLE_RATE; machine time t sounds at device time
// t - offset. The sound follows the machine a fixed latency behind, so that a
// tone event sounds LATENCY after its stamp whatever the jitter of the audio
// callback. The offset follows the wall clock slowly (the device's clock and
// the wall clock drift apart) and jumps only when it is off by more than the
// latency, as after a stall.
class SampleClock {
 public:
  static constexpr std::int64_t SAMPLE_RATE = 48000;
  static constexpr std::int64_t LATENCY = PIT_HZ / 20;  // 50 ms in timer cycles
  // The share of the difference from the wall clock taken in at each sync.
  static constexpr std::int64_t FOLLOW = 16;

  // The buffer that starts at sample `position` is being filled while the
  // wall clock reads `wall` timer cycles since power-on.
  void sync(std::int64_t position, std::uint64_t wall);

  // The device time at which machine time `cycles` sounds.
  std::int64_t device_time(std::uint64_t cycles) const { return static_cast<std::int64_t>(cycles) - offset_; }
  // The sample in which machine time `cycles` sounds.
  std::int64_t sample_at(std::uint64_t cycles) const;
  // The first device time that falls in sample `position`.
  static std::int64_t start_of_sample(std::int64_t position);

 private:
  bool synced_ = false;
  std::int64_t offset_ = 0;
};

// Hands every queued event that sounds before sample `end` to `play` and
// takes it off the queue; later events stay queued for the next buffer.
template <class Play>
void take_due_events(ToneQueue& queue, const SampleClock& clock, std::int64_t end, Play&& play) {
  while (const ToneEvent* event = queue.front()) {
    if (clock.sample_at(event->time) >= end) return;
    play(*event);
    queue.pop();
  }
}

}  // namespace vorn2
