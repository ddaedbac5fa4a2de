/*
 * Sounds the PC speaker through timer channel 2. Once speaker_tone has loaded a divisor, the tone
 * holds without further work until another divisor or speaker_off.
 */
#include "core/engine.h"
#include "music/music_player.h"
#include "platform/ports.h"

namespace vorn2 {

namespace {
constexpr std::uint16_t TIMER_2_COUNTER = 0x42;
constexpr std::uint16_t TIMER_CONTROL = 0x43;
constexpr std::uint16_t PORT_B = 0x61;
constexpr std::uint8_t SPEAKER_BITS = 0x03;         // timer 2 gate and speaker data
constexpr std::uint8_t TIMER_2_SQUARE_WAVE = 0xB6;  // channel 2, low then high byte, mode 3, binary
}  // namespace

void speaker_tone(Engine& e, std::uint16_t divisor) {
  Machine& m = e.machine;
  // The other bits of this port control other hardware, so they are read and written back
  // unchanged.
  port_out(m, PORT_B, static_cast<std::uint8_t>(port_in(m, PORT_B) | SPEAKER_BITS));
  port_out(m, TIMER_CONTROL, TIMER_2_SQUARE_WAVE);
  // Low byte first, as the control byte announces: 7902 (1EDEh) goes out as DEh, then 1Eh.
  port_out(m, TIMER_2_COUNTER, static_cast<std::uint8_t>(divisor & 0xFF));
  port_out(m, TIMER_2_COUNTER, static_cast<std::uint8_t>(divisor >> 8));
}

void speaker_off(Engine& e) {
  Machine& m = e.machine;
  port_out(m, PORT_B, static_cast<std::uint8_t>(port_in(m, PORT_B) & ~SPEAKER_BITS));
}

}  // namespace vorn2
