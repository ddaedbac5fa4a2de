#pragma once
#include <cstdint>

#include "core/engine.h"

namespace vorn2 {

// Chooses the driver and its sizes by the display letter; false for a letter
// that names no driver (the EGA values stay).
bool select_driver(Engine& e, char letter);

// The pointer services beside the drivers.
void erase_pointer(Engine& e);  // restore_under_pointer of the active driver
void paint_pointer(Engine& e);  // save_under_pointer, then draw_pointer
// Low byte of `value` to `port`, then the high byte to port + 1.
void write_port_pair(Engine& e, std::uint16_t port, std::uint16_t value);

// The operations of the active driver, by name.
inline void enter_graphics(Engine& e) { e.display.driver->enter_graphics(e); }
inline void leave_graphics(Engine& e) { e.display.driver->leave_graphics(e); }
inline void show_picture_rect(Engine& e, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height) {
  e.display.driver->show_picture_rect(e, x, y, width, height);
}
inline void draw_glyph(Engine& e, std::uint16_t glyph) { e.display.driver->draw_glyph(e, glyph); }
inline void show_scene(Engine& e) { e.display.driver->show_scene(e); }
inline void prepare_scene(Engine& e) { e.display.driver->prepare_scene(e); }
inline void prepare_full_screen(Engine& e) { e.display.driver->prepare_full_screen(e); }
inline void show_full_screen(Engine& e) { e.display.driver->show_full_screen(e); }
inline void clear_text_window(Engine& e) { e.display.driver->clear_text_window(e); }

}  // namespace vorn2
