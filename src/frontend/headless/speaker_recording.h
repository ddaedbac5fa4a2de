#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "frontend/common/speaker_synth.h"
#include "frontend/common/wav_writer.h"

namespace vorn2 {

class Machine;

// The speaker of a machine recorded to a WAV file from the moment it starts:
// it takes over machine.speaker.sink until finish(). Time is the machine's
// clock of timer cycles.
class SpeakerRecording {
 public:
  SpeakerRecording(Machine& machine, const std::filesystem::path& file);
  // Writes what has been heard until now, if finish() was not called.
  ~SpeakerRecording();
  SpeakerRecording(const SpeakerRecording&) = delete;
  SpeakerRecording& operator=(const SpeakerRecording&) = delete;

  // Ends the recording at the machine's present time and completes the file.
  void finish();

 private:
  void add(const ToneEvent& event);
  void flush();

  Machine& machine_;
  SpeakerSynth synth_;
  WavWriter wav_;
  std::vector<std::int16_t> samples_;
  std::uint64_t last_time_;
  bool finished_ = false;
};

}  // namespace vorn2
