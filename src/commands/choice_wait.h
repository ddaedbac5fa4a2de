#pragma once
namespace vorn2 {

struct Engine;

// Waits for a choice: Enter, space or a joystick button records the pointer's
// cell, and a replay hands out the next recorded one. Meanwhile the cursor
// keys move the pointer and the command keys do their work (undo, replay,
// quit, save, music, restore). True when a restored game changed the chapter
// (the restore key counts only with `allow_restore`).
bool wait_for_choice(Engine& e, bool allow_restore);

}  // namespace vorn2
