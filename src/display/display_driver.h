#pragma once
#include <cstdint>

#include "core/engine.h"

namespace vorn2 {

// The twelve display operations, in slot order. One table per adapter.
struct DisplayDriver {
  void (*enter_graphics)(Engine&);
  void (*leave_graphics)(Engine&);
  void (*show_picture_rect)(Engine&, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height);
  void (*draw_glyph)(Engine&, std::uint16_t glyph);
  void (*show_scene)(Engine&);
  void (*prepare_scene)(Engine&);
  void (*prepare_full_screen)(Engine&);
  void (*show_full_screen)(Engine&);
  void (*clear_text_window)(Engine&);
  void (*draw_pointer)(Engine&);
  void (*restore_under_pointer)(Engine&);
  void (*save_under_pointer)(Engine&);
};

// The driver for display letter "E", in force until another is selected.
extern const DisplayDriver EGA_DRIVER;
// The drivers for display letters "C", "A", "T" and "H".
extern const DisplayDriver CGA_DRIVER;
extern const DisplayDriver PC1512_DRIVER;
extern const DisplayDriver TANDY_DRIVER;
extern const DisplayDriver HERCULES_DRIVER;

// The driver in force.
inline const DisplayDriver& active_driver(const Engine& e) { return e.display.driver ? *e.display.driver : EGA_DRIVER; }

// Chooses the driver and its sizes by the display letter; false for a letter
// that names no driver (the EGA values stay).
bool select_driver(Engine& e, char letter);

// The pointer services beside the drivers.
void erase_pointer(Engine& e);  // restore_under_pointer of the active driver
void paint_pointer(Engine& e);  // save_under_pointer, then draw_pointer
// Low byte of `value` to `port`, then the high byte to port + 1.
void write_port_pair(Engine& e, std::uint16_t port, std::uint16_t value);

// The operations of the active driver, by name.
inline void enter_graphics(Engine& e) { active_driver(e).enter_graphics(e); }
inline void leave_graphics(Engine& e) { active_driver(e).leave_graphics(e); }
inline void show_picture_rect(Engine& e, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height) {
  active_driver(e).show_picture_rect(e, x, y, width, height);
}
inline void draw_glyph(Engine& e, std::uint16_t glyph) { active_driver(e).draw_glyph(e, glyph); }
inline void show_scene(Engine& e) { active_driver(e).show_scene(e); }
inline void prepare_scene(Engine& e) { active_driver(e).prepare_scene(e); }
inline void prepare_full_screen(Engine& e) { active_driver(e).prepare_full_screen(e); }
inline void show_full_screen(Engine& e) { active_driver(e).show_full_screen(e); }
inline void clear_text_window(Engine& e) { active_driver(e).clear_text_window(e); }

}  // namespace vorn2
