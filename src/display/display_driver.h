#pragma once
#include <cstdint>

#include "core/display_state.h"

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
void enter_graphics(Engine& e);
void leave_graphics(Engine& e);
void show_picture_rect(Engine& e, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height);
void draw_glyph(Engine& e, std::uint16_t glyph);
void show_scene(Engine& e);
void prepare_scene(Engine& e);
void prepare_full_screen(Engine& e);
void show_full_screen(Engine& e);
void clear_text_window(Engine& e);

}  // namespace vorn2
