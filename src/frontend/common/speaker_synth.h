#pragma once
#include <cstdint>
#include <vector>

#include "platform/speaker.h"

namespace vorn2 {

// Turns the speaker's tone events into 48 kHz mono audio: while the speaker
// sounds, the square wave of timer channel 2 in mode 3 (PIT_HZ / divisor Hz,
// high for the longer half of an odd count, starting high at the event);
// while it is off, silence. Every edge of the wave is a band-limited step
// (an integrated Kaiser-windowed sinc) placed at its exact time, so nothing
// above half the sample rate folds back into the band.
class SpeakerSynth {
 public:
  static constexpr int SAMPLE_RATE = 48000;
  // The square wave's level, as a fraction of full scale: with the ringing of
  // the steps a held note peaks at about -12 dBFS.
  static constexpr double LEVEL = 0.21;

  // `start` is the machine time (timer cycles) of sample 0; the speaker is silent then.
  explicit SpeakerSynth(std::uint64_t start);

  // The speaker changes at event.time, which is no earlier than any time
  // given before. Appends the samples that are complete by then.
  void apply(const ToneEvent& event, std::vector<std::int16_t>& out);
  // Appends the samples that are complete once the sound is known up to `time`.
  void render(std::uint64_t time, std::vector<std::int16_t>& out);
  // Silences the speaker at `time` and appends every sample up to then,
  // followed by the few samples in which the last step settles.
  void finish(std::uint64_t time, std::vector<std::int16_t>& out);

 private:
  void add_step(std::uint64_t time, double height, std::vector<std::int16_t>& out);
  void emit(std::int64_t until, std::vector<std::int16_t>& out);
  std::int64_t sample_floor(std::uint64_t time) const;

  std::uint64_t start_;
  bool on_ = false;
  double level_ = 0;  // +1 high, -1 low, 0 silent
  std::uint64_t high_cycles_ = 0;
  std::uint64_t low_cycles_ = 0;
  std::uint64_t next_edge_ = 0;
  std::uint64_t known_until_;

  // Pending step derivatives, deltas_[k] for sample base_ + k; their running
  // sum is the output.
  std::vector<double> deltas_;
  std::int64_t base_ = 0;
  std::int64_t emitted_ = 0;
  double sum_ = 0;
};

}  // namespace vorn2
