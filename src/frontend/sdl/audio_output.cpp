/*
 * Plays tone events through SDL's callback audio. play() queues events on the engine thread, and
 * SDL's audio thread calls callback(), which fills its buffer from `stream_`. The device may be
 * closed during silence and opened again by the next event, so `device_` is checked before use.
 * The callback also reads `volume_`, an atomic, and `origin_`, which is changed under the device
 * lock.
 */
#include "frontend/sdl/audio_output.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "frontend/common/wall_clock.h"

namespace vorn2 {

AudioOutput::AudioOutput(std::chrono::steady_clock::time_point origin) : origin_(origin) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
  if (!open_device()) {
    // The text is copied before SDL shuts down, as later SDL calls may overwrite it. The
    // destructor does not run after a throwing constructor, so the subsystem is released here.
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw std::runtime_error(error);
  }
}

bool AudioOutput::open_device() {
  SDL_AudioSpec wanted{};
  wanted.freq = SampleClock::SAMPLE_RATE;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = BUFFER_SAMPLES;
  wanted.callback = &AudioOutput::callback;
  wanted.userdata = this;
  // SDL converts to whatever the device plays.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  // SDL opens a device paused. It is started here unless pause() is in force; resume() does it
  // then.
  if (device_ != 0 && !paused_) SDL_PauseAudioDevice(device_, 0);
  return device_ != 0;
}

AudioOutput::~AudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::set_volume(int percent) { volume_ = percent; }

void AudioOutput::play(const ToneEvent& event) {
  last_event_ = std::chrono::steady_clock::now();
  sounding_ = event.on;
  // Without a device now (it went away while asleep) the game goes on silent.
  if (device_ == 0) open_device();
  queue_.push(event);
}

void AudioOutput::sleep_when_silent() {
  // While a tone sounds the device stays open, however long ago the event came.
  if (device_ == 0 || sounding_ || std::chrono::steady_clock::now() - last_event_ < SLEEP_AFTER) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void AudioOutput::pause() {
  paused_ = true;
  if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
}

void AudioOutput::resume(std::chrono::steady_clock::time_point origin) {
  paused_ = false;
  // With no device there is no callback running, so the origin needs no lock.
  if (device_ == 0) {
    origin_ = origin;
    return;
  }
  SDL_LockAudioDevice(device_);
  origin_ = origin;
  SDL_UnlockAudioDevice(device_);
  SDL_PauseAudioDevice(device_, 0);
}

void SDLCALL AudioOutput::callback(void* self, Uint8* stream, int bytes) {
  auto* output = static_cast<AudioOutput*>(self);
  const std::span<std::int16_t> samples(reinterpret_cast<std::int16_t*>(stream),
                                        static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
  output->stream_.fill(samples, wall_cycles(output->origin_));
  const int volume = output->volume_;
  if (volume == 100) return;
  // Scaled in int, where 32767 * 100 still fits: at 50 percent, -8000 becomes -4000.
  for (std::int16_t& sample : samples) sample = static_cast<std::int16_t>(sample * volume / 100);
}

}  // namespace vorn2
