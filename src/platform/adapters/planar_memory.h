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
    for (const int p : planes_of(write_mask)) planes_[p].write(offset, value);
  }

  void write_pair(std::uint8_t write_mask, std::uint32_t offset, std::uint8_t low, std::uint8_t high) {
    for (const int p : planes_of(write_mask)) {
      planes_[p].write(offset, low);
      planes_[p].write(offset + 1, high);
    }
  }

  void write_block(std::uint8_t write_mask, std::uint32_t offset, const std::uint8_t* src, std::size_t count) {
    for (const int p : planes_of(write_mask)) planes_[p].write_block(offset, src, count);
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
  // The planes a write mask enables (its low four bits), in order.
  struct PlaneList {
    std::array<std::uint8_t, PLANES> planes{};
    std::uint8_t count = 0;
    const std::uint8_t* begin() const { return planes.data(); }
    const std::uint8_t* end() const { return planes.data() + count; }
  };
  static constexpr std::array<PlaneList, 1 << PLANES> PLANE_LISTS = [] {
    std::array<PlaneList, 1 << PLANES> lists{};
    for (int mask = 0; mask < (1 << PLANES); ++mask) {
      for (int p = 0; p < PLANES; ++p) {
        if (mask & (1 << p)) lists[mask].planes[lists[mask].count++] = static_cast<std::uint8_t>(p);
      }
    }
    return lists;
  }();
  static const PlaneList& planes_of(std::uint8_t write_mask) { return PLANE_LISTS[write_mask & ((1 << PLANES) - 1)]; }

  std::array<MirroredMemory<BYTES>, PLANES> planes_;
};

}  // namespace vorn2
