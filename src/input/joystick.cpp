#include "core/engine.h"
#include "input/keyboard.h"
#include "platform/bios.h"
#include "platform/ports.h"

namespace vorn2 {

namespace {

constexpr std::uint16_t GAME_PORT = 0x201;
constexpr std::uint8_t X_B = 0x04;
constexpr std::uint8_t Y_B = 0x08;
constexpr std::uint8_t BUTTONS_B = 0xC0;
constexpr std::uint8_t UP = 1, DOWN = 2, RIGHT = 4, LEFT = 8;
constexpr std::uint8_t DIRECTIONS = 0x0F;
constexpr unsigned MAX_READS = 65536;

// Reads the port until `bit` falls; the number of reads that still showed it
// set, kept in 16 bits, so a bit that never falls counts 0.
unsigned count_while_set(Machine& m, std::uint8_t bit) {
  unsigned count = 0;
  for (unsigned reads = 0; reads < MAX_READS; ++reads) {
    if ((port_in(m, GAME_PORT) & bit) == 0) return count;
    ++count;
  }
  return 0;
}

std::uint8_t axis_bits(unsigned count, std::uint8_t low, std::uint8_t high) {
  if (count <= JOYSTICK_LOW) return low;
  if (count >= JOYSTICK_HIGH) return high;
  return 0;
}

}  // namespace

std::uint8_t poll_joystick(Engine& e) {
  if ((bios_equipment_word(e.machine) & EQUIPMENT_GAME_ADAPTER) == 0) return NO_INPUT;
  joystick_presence_test(e);
  InputState& in = e.input;
  if (in.joystick_skip_count != 0) {
    --in.joystick_skip_count;
    return NO_INPUT;
  }
  in.joystick_skip_count = JOYSTICK_SKIP;
  const std::uint8_t bits = read_joystick(e);
  if (bits == 0) return NO_INPUT;
  if ((bits & BUTTONS_B) != 0) return KEY_SPACE;
  // A direction arrives as a cursor key would after its 0 prefix.
  in.last_key = 0;
  return JOYSTICK_DIRECTION_KEYS[bits & DIRECTIONS];
}

void joystick_presence_test(Engine& e) {
  Machine& m = e.machine;
  cpu_disable_interrupts(m);
  port_out(m, GAME_PORT, 0);
  bool fell = false;
  for (unsigned reads = 0; reads < MAX_READS && !fell; ++reads) {
    fell = (port_in(m, GAME_PORT) & X_B) == 0;
  }
  e.input.joystick_absent = fell ? 0 : 1;
  cpu_enable_interrupts(m);
}

std::uint8_t read_joystick(Engine& e) {
  if (e.input.joystick_absent == 1) return 0;
  Machine& m = e.machine;
  cpu_disable_interrupts(m);
  port_out(m, GAME_PORT, 0);
  const unsigned x = count_while_set(m, X_B);
  port_out(m, GAME_PORT, 0);
  const unsigned y = count_while_set(m, Y_B);
  // The buttons read 0 while pressed.
  std::uint8_t bits = static_cast<std::uint8_t>(~port_in(m, GAME_PORT) & BUTTONS_B);
  bits |= axis_bits(x, LEFT, RIGHT);
  bits |= axis_bits(y, UP, DOWN);
  cpu_enable_interrupts(m);
  return bits;
}

}  // namespace vorn2
