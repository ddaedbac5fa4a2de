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

  // A speaker event from the engine thread: queued for the audio thread, the
  // device opened again first when it sleeps.
  void play(const ToneEvent& event);
  // The device is closed while the speaker has been silent for SLEEP_AFTER,
  // so that a waiting game costs no audio thread; the next event opens it
  // again, within the stream's latency. Called by the engine thread.
  static constexpr std::chrono::seconds SLEEP_AFTER{2};
  void sleep_when_silent();
  bool asleep() const { return device_ == 0; }

  // Loudness in percent, 0 to 100.
  void set_volume(int percent);
  // Silences the device while the machine is paused; `resume` takes the
  // machine's wall origin after the pause, so the sound goes on where it stood.
  void pause();
  void resume(std::chrono::steady_clock::time_point origin);

 private:
  static void SDLCALL callback(void* self, Uint8* stream, int bytes);
  // Opens the default device and starts it; false when there is none.
  bool open_device();

  std::chrono::steady_clock::time_point origin_;
  std::atomic<int> volume_{100};
  ToneQueue queue_;
  SpeakerStream stream_{queue_};
  SDL_AudioDeviceID device_ = 0;  // 0 while asleep
  bool sounding_ = false;         // the last event turned the speaker on
  bool paused_ = false;
  std::chrono::steady_clock::time_point last_event_ = std::chrono::steady_clock::now();
};

}  // namespace vorn2
