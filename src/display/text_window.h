#pragma once
#include "core/engine.h"
#include "display/pointer_kept.h"

namespace vorn2 {

// Sets the text window (x 80-311, rows 144-191) to colour 0 in the planes
// that writes reach: zero words from the first byte of each cell column's
// group, `group_bytes` bytes a group (two on the 640-wide displays, four on
// the Tandy).
void zero_text_window(Engine& e, int group_bytes);

// clear_text_window of the cards with one plane.
template <int GROUP_BYTES>
void clear_one_plane_text_window(Engine& e) {
  PointerKept kept(e);
  zero_text_window(e, GROUP_BYTES);
}

}  // namespace vorn2
