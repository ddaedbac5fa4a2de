#include "frontend/headless/speaker_recording.h"

#include "platform/machine.h"

namespace vorn2 {

SpeakerRecording::SpeakerRecording(Machine& machine, const std::filesystem::path& file)
    : machine_(machine), synth_(machine.now()), wav_(file, SpeakerSynth::SAMPLE_RATE), last_time_(machine.now()) {
  const Speaker& speaker = machine.speaker;
  if (speaker.sounding()) add(ToneEvent{last_time_, true, speaker.divisor()});
  machine.speaker.sink = [this](const ToneEvent& event) { add(event); };
}

SpeakerRecording::~SpeakerRecording() {
  if (finished_) return;
  // The machine may be gone already: end the file where the sound was last known.
  finished_ = true;
  try {
    synth_.finish(last_time_, samples_);
    flush();
    wav_.close();
  } catch (const std::exception&) {
    // Nothing more can be written; the file keeps what it has.
  }
}

void SpeakerRecording::add(const ToneEvent& event) {
  last_time_ = event.time;
  synth_.apply(event, samples_);
  flush();
}

void SpeakerRecording::flush() {
  wav_.write(samples_);
  samples_.clear();
}

void SpeakerRecording::finish() {
  machine_.speaker.sink = nullptr;
  finished_ = true;
  last_time_ = machine_.now();
  synth_.finish(last_time_, samples_);
  flush();
  wav_.close();
}

}  // namespace vorn2
