#pragma once
namespace vorn2 {

struct Engine;

// Waits for a choice; true when a restored game changed the chapter (the
// restore key counts only with `allow_restore`).
bool wait_for_choice(Engine& e, bool allow_restore);

}  // namespace vorn2
