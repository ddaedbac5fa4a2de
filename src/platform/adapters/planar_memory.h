#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/adapters/mirrored_memory.h"

namespace vorn2 {

// The four bit planes of a sixteen-colour card (the EGA, the PC1512), BYTES
// bytes each, behind one memory window: a write lands unchanged in every plane
// enabled in the write mask (bit k: plane k), a read returns one plane. Plane
// k holds bit k of each pixel's colour, bit 7 of a byte its leftmost pixel.
template <std::uint32_t BYTES>
class PlanarMemory {
 public:
  static constexpr int PLANES = 4;

  std::uint8_t read(int plane, std::uint32_t offset) const { return planes_[plane].read(offset); }

  void write(std::uint8_t write_mask, std::uint32_t offset, std::uint8_t value) {
    for (int p = 0; p < PLANES; ++p) {
      if (write_mask & (1 << p)) planes_[p].write(offset, value);
    }
  }

  void write_block(std::uint8_t write_mask, std::uint32_t offset, const std::uint8_t* src, std::size_t count) {
    for (int p = 0; p < PLANES; ++p) {
      if (write_mask & (1 << p)) planes_[p].write_block(offset, src, count);
    }
  }

  void clear() {
    for (auto& p : planes_) p.clear();
  }

  // The colour of pixel `pixel` (0 the leftmost) of byte `byte`.
  int colour(std::size_t byte, int pixel) const {
    const int bit = 7 - pixel;
    int colour = 0;
    for (int p = 0; p < PLANES; ++p) colour |= ((planes_[p].bytes()[byte] >> bit) & 1) << p;
    return colour;
  }

  const std::vector<std::uint8_t>& plane(int p) const { return planes_[p].bytes(); }
  std::vector<std::uint8_t>& plane(int p) { return planes_[p].bytes(); }

  // Planes 0 to 3, one after the other.
  std::vector<std::uint8_t> dump() const {
    std::vector<std::uint8_t> all;
    all.reserve(std::size_t{PLANES} * BYTES);
    for (const auto& p : planes_) all.insert(all.end(), p.bytes().begin(), p.bytes().end());
    return all;
  }

 private:
  std::array<MirroredMemory<BYTES>, PLANES> planes_;
};

}  // namespace vorn2
