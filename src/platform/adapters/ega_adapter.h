#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/adapter.h"
#include "platform/adapters/planar_memory.h"

namespace vorn2 {

// An EGA with its colour monitor, in the 640 x 200 sixteen-colour mode 0Eh.
// Writes go, in write mode 0 with the defaults of the mode set (bit mask FFh,
// no rotation, no logical function, set/reset off), unchanged to every plane
// enabled by the sequencer map mask; reads return the plane chosen by the
// graphics controller's read map select.
class EgaAdapter final : public Adapter {
 public:
  static constexpr std::uint32_t PLANE_BYTES = 0x10000;

  EgaAdapter();

  std::uint8_t read(std::uint32_t offset) override;
  std::vector<std::uint16_t> ports() const override;
  std::uint8_t port_in(std::uint16_t port) override;
  RgbImage render() const override;
  std::vector<std::uint8_t> vram() const override;

  std::uint8_t map_mask() const { return sequencer_[2] & 0x0F; }
  std::uint8_t read_map() const { return graphics_[4] & 0x03; }
  bool graphics_mode() const { return graphics_mode_; }
  const std::vector<std::uint8_t>& plane(int p) const { return planes_.plane(p); }

 protected:
  void store(std::uint32_t offset, std::uint8_t value) override;
  void store_pair(std::uint32_t offset, std::uint8_t low, std::uint8_t high) override;
  void store_block(std::uint32_t offset, const std::uint8_t* src, std::size_t count) override;
  bool select_mode(std::uint8_t mode) override;
  void out(std::uint16_t port, std::uint8_t value) override;

 private:
  PlanarMemory<PLANE_BYTES> planes_;
  std::array<std::uint8_t, 5> sequencer_{};
  std::array<std::uint8_t, 9> graphics_{};
  std::uint8_t sequencer_index_ = 0;
  std::uint8_t graphics_index_ = 0;
  bool graphics_mode_ = false;
};

}  // namespace vorn2
