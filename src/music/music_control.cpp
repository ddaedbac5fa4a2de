/*
 * Hooks the music player into the timer tick and switches it on and off. music_install must come
 * first, since it obtains the tune block and saves the vector that music_remove puts back. The
 * handler keeps the Engine's address, so the Engine must outlive the hook.
 */
#include "core/engine.h"
#include "music/music_player.h"
#include "platform/dos.h"
#include "platform/ports.h"

namespace vorn2 {

namespace {

constexpr std::uint8_t TICK_VECTOR = 0x1C;
constexpr std::uint8_t BELL = 0x07;

void tick_handler(void* context) { music_tick(*static_cast<Engine*>(context)); }

}  // namespace

void music_install(Engine& e) {
  Machine& m = e.machine;
  const DosResult block = dos_allocate(m, MUSIC_BLOCK_PARAGRAPHS);
  if (block.carry) {
    dos_print_char(m, BELL);
    dos_terminate(m, static_cast<std::uint8_t>(block.value));
  }
  e.music.music_block = block.value;
  e.music.music_playing = 0;
  e.music.music_countdown = 1;
  e.music.saved_tick_vector = dos_get_vector(m, TICK_VECTOR);
  // Hooked last, so that the first tick finds the player already marked as stopped.
  dos_set_vector(m, TICK_VECTOR, FarProc{tick_handler, &e});
}

void music_remove(Engine& e) {
  // The speaker must be silenced here, as no later tick would do it.
  music_stop(e);
  cpu_disable_interrupts(e.machine);
  dos_set_vector(e.machine, TICK_VECTOR, e.music.saved_tick_vector);
  cpu_enable_interrupts(e.machine);
}

void music_start(Engine& e) { e.music.music_playing = 1; }

void music_stop(Engine& e) {
  // music_playing first: a tick that falls in between finds the player stopped.
  e.music.music_playing = 0;
  speaker_off(e);
  e.music.music_countdown = 1;
  e.music.music_position = 0;
}

}  // namespace vorn2
