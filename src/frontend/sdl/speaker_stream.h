#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "frontend/common/speaker_synth.h"
#include "frontend/sdl/sample_clock.h"
#include "frontend/sdl/tone_queue.h"

namespace vorn2 {

// The speaker's sound as the audio device asks for it, buffer by buffer, on
// the audio thread: the tone events taken off the queue, placed on the
// device's samples by the sample clock, and synthesized in the device's time.
class SpeakerStream {
 public:
  explicit SpeakerStream(ToneQueue& queue) : queue_(queue) {}

  // Fills `out`, the next buffer of the device, while the wall clock reads
  // `wall` timer cycles since power-on.
  void fill(std::span<std::int16_t> out, std::uint64_t wall);

 private:
  ToneQueue& queue_;
  SampleClock clock_;
  SpeakerSynth synth_{0};
  std::int64_t position_ = 0;          // the device's sample at the start of the next buffer
  std::int64_t known_ = 0;             // the device time the synthesizer has been told of
  std::vector<std::int16_t> samples_;  // synthesized, not yet handed out
};

}  // namespace vorn2
