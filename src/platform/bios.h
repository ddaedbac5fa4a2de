#pragma once
#include <cstdint>

#include "platform/machine.h"

namespace vorn2 {

struct Registers {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

// Equipment word bit 12: a game adapter is installed.
inline constexpr std::uint16_t EQUIPMENT_GAME_ADAPTER = 0x1000;
inline constexpr std::uint32_t EQUIPMENT_ADDRESS = 0x410;  // 0040:0010h

// INT 10h: AH=00h sets mode AL on the fitted card, AH=01h sets the cursor shape.
void bios_video(Machine& m, const Registers& r);
// INT 11h.
std::uint16_t bios_equipment_word(Machine& m);
// The equipment byte at 0040:0010h.
std::uint8_t bios_read_equipment_byte(Machine& m);
void bios_write_equipment_byte(Machine& m, std::uint8_t value);
// INT 15h (system services); nothing the program uses returns a value.
void bios_system(Machine& m, const Registers& r);

}  // namespace vorn2
