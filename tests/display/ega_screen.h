#pragma once
#include <cstddef>
#include <vector>

#include "platform/adapters/ega_adapter.h"
#include "platform/machine.h"

namespace vorn2::test {

inline EgaAdapter& ega(Machine& m) { return dynamic_cast<EgaAdapter&>(*m.video); }

// Colour number of display pixel (X, y) of the 640 x 200 mode.
inline int display_pixel(const EgaAdapter& a, int x, int y) {
  const std::size_t byte = static_cast<std::size_t>(80 * y + x / 8);
  int colour = 0;
  for (int p = 0; p < 4; ++p) colour |= ((a.plane(p)[byte] >> (7 - x % 8)) & 1) << p;
  return colour;
}

}  // namespace vorn2::test
