/*
 * Carries out BIOS calls directly on the machine's state, with the interrupt entry points calling
 * its service routine first.
 */
#include "platform/bios.h"

namespace vorn2 {

void bios_video(Machine& m, const Registers& r) {
  m.service();
  const auto function = static_cast<std::uint8_t>(r.ax >> 8);
  // Without a fitted card a mode set is ignored.
  if (function == 0x00 && m.video) {
    m.video->set_mode(static_cast<std::uint8_t>(r.ax & 0xFF));
  } else if (function == 0x01) {
    m.cursor_shape = r.cx;
  }
}

std::uint16_t bios_equipment_word(Machine& m) {
  m.service();
  // Low byte first: bytes 00h, 10h give 1000h, the game adapter bit.
  return static_cast<std::uint16_t>(m.memory[EQUIPMENT_ADDRESS] | (m.memory[EQUIPMENT_ADDRESS + 1] << 8));
}

std::uint8_t bios_read_equipment_byte(Machine& m) { return m.memory[EQUIPMENT_ADDRESS]; }

void bios_write_equipment_byte(Machine& m, std::uint8_t value) { m.memory[EQUIPMENT_ADDRESS] = value; }

void bios_system(Machine& m, const Registers&) { m.service(); }

}  // namespace vorn2
