/*
 * Chooses the display driver by its letter and supplies pointer and port helpers. select_driver
 * stores the driver's address, segment and block sizes together in the display state. The pointer
 * helpers then reach the chosen driver through active_driver.
 */
#include "display/display_driver.h"

#include "core/engine.h"
#include "platform/ports.h"

namespace vorn2 {

namespace {

struct DriverChoice {
  char letter;
  const DisplayDriver* driver;
  std::uint16_t display_segment;
  std::uint16_t picture_block_size;
  std::uint16_t screen_copy_size;
};

constexpr DriverChoice DRIVER_CHOICES[] = {
    {'E', &EGA_DRIVER, 0xA000, 4000, 4000},      {'C', &CGA_DRIVER, 0xB800, 2048, 2048},
    {'A', &PC1512_DRIVER, 0xB800, 4000, 4000},   {'T', &TANDY_DRIVER, 0xB800, 2048, 2048},
    {'H', &HERCULES_DRIVER, 0xB000, 2048, 2048},
};

}  // namespace

bool select_driver(Engine& e, char letter) {
  for (const DriverChoice& c : DRIVER_CHOICES) {
    if (c.letter != letter) continue;
    DisplayState& d = e.display;
    d.driver = c.driver;
    d.display_segment = c.display_segment;
    d.picture_block_size = c.picture_block_size;
    d.screen_copy_size = c.screen_copy_size;
    return true;
  }
  return false;
}

void erase_pointer(Engine& e) { active_driver(e).restore_under_pointer(e); }

void paint_pointer(Engine& e) {
  // Saving must come first: after drawing, the saved pixels would hold the pointer itself, and
  // erase_pointer would put it back.
  active_driver(e).save_under_pointer(e);
  active_driver(e).draw_pointer(e);
}

// For example, 0F02h to port 3C4h sends 02h to 3C4h, then 0Fh to 3C5h.
void write_port_pair(Engine& e, std::uint16_t port, std::uint16_t value) {
  port_out(e.machine, port, static_cast<std::uint8_t>(value & 0xFF));
  port_out(e.machine, static_cast<std::uint16_t>(port + 1), static_cast<std::uint8_t>(value >> 8));
}

}  // namespace vorn2
