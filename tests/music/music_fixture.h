#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/engine.h"
#include "music/music_player.h"
#include "platform/memory.h"

namespace vorn2::test {

// An engine with the music player installed and every speaker change kept.
struct MusicFixture {
  MusicFixture() : machine({}), engine(machine) {
    machine.speaker.sink = [this](const ToneEvent& event) { events.push_back(event); };
    music_install(engine);
  }

  // Puts a tune into music_block as music_load would: `bytes` loaded, the
  // rest of the 800 bytes left as they were.
  void tune(const std::vector<std::uint8_t>& bytes) {
    std::copy(bytes.begin(), bytes.end(), block());
    engine.music.music_length = static_cast<std::uint16_t>(bytes.size());
  }
  std::uint8_t* block() { return conventional(machine, engine.music.music_block, MUSIC_BLOCK_PARAGRAPHS * 16); }

  // Lets one timer tick pass.
  void tick() { machine.advance(TICK_CYCLES); }
  // What the speaker sounds now: its divisor, or 0 when silent.
  std::uint32_t sound() const { return machine.speaker.sounding() ? machine.speaker.divisor() : 0; }
  // The sound after each of `count` ticks.
  std::vector<std::uint32_t> sounds(int count) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) {
      tick();
      out.push_back(sound());
    }
    return out;
  }

  Machine machine;
  Engine engine;
  std::vector<ToneEvent> events;
};

}  // namespace vorn2::test
