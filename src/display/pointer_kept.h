#pragma once
#include "core/engine.h"
#include "display/display_driver.h"

namespace vorn2 {

// Held by the drawing operations 2, 3, 4, 7 and 8 for their whole run: a
// pointer shown when they start is erased first and painted again last, so
// that it stays on top of what they draw.
class PointerKept {
 public:
  explicit PointerKept(Engine& e) : e_(e), shown_(e.display.pointer_shown == 1) {
    if (shown_) erase_pointer(e_);
  }
  ~PointerKept() {
    if (shown_) paint_pointer(e_);
  }
  PointerKept(const PointerKept&) = delete;
  PointerKept& operator=(const PointerKept&) = delete;

 private:
  Engine& e_;
  bool shown_;
};

}  // namespace vorn2
