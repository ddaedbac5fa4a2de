#include "frontend/sdl/speaker_stream.h"

#include <algorithm>

namespace vorn2 {

void SpeakerStream::fill(std::span<std::int16_t> out, std::uint64_t wall) {
  clock_.sync(position_, wall);
  const std::int64_t end = position_ + static_cast<std::int64_t>(out.size());
  take_due_events(queue_, clock_, end, [this](const ToneEvent& event) {
    // An event that comes late sounds at the start of this buffer.
    known_ = std::max(known_, clock_.device_time(event.time));
    synth_.apply(ToneEvent{static_cast<std::uint64_t>(known_), event.on, event.divisor}, samples_);
  });
  known_ = std::max(known_, SampleClock::start_of_sample(end));
  synth_.render(static_cast<std::uint64_t>(known_), samples_);
  // The synthesizer holds back the samples its last steps still reach, so the
  // sound runs that much behind the device from the first buffer on.
  const std::size_t ready = std::min(out.size(), samples_.size());
  std::copy_n(samples_.begin(), ready, out.begin());
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(ready), out.end(), std::int16_t{0});
  samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(ready));
  position_ = end;
}

}  // namespace vorn2
