#pragma once
#include <SDL.h>

#include <atomic>
#include <chrono>

#include "frontend/sdl/speaker_stream.h"
#include "frontend/sdl/tone_queue.h"

namespace vorn2 {

// The default audio device at 48 kHz mono, playing the speaker. The tone
// queue is all the engine thread and the audio thread share.
class AudioOutput {
 public:
  static constexpr int BUFFER_SAMPLES = 512;

  // `origin` is the wall-clock moment of the machine's power-on. Opens and
  // starts the device; throws std::runtime_error when there is none.
  explicit AudioOutput(std::chrono::steady_clock::time_point origin);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Where the speaker's events go, from the engine thread.
  ToneQueue& queue() { return queue_; }

  // Loudness in percent, 0 to 100.
  void set_volume(int percent);
  // Silences the device while the machine is paused; `resume` takes the
  // machine's wall origin after the pause, so the sound goes on where it stood.
  void pause();
  void resume(std::chrono::steady_clock::time_point origin);

 private:
  static void SDLCALL callback(void* self, Uint8* stream, int bytes);

  std::chrono::steady_clock::time_point origin_;
  std::atomic<int> volume_{100};
  ToneQueue queue_;
  SpeakerStream stream_{queue_};
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace vorn2
