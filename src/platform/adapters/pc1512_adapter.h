#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/adapter.h"
#include "platform/adapters/planar_memory.h"

namespace vorn2 {

// The display of the Amstrad PC1512 with its colour monitor: a CGA whose 640 x
// 200 mode 06h has four bit planes behind the one CGA window at B800h (each in
// the CGA layout, odd rows from 2000h). Writes reach the planes enabled by the
// plane write mask (3DDh); reads return the plane chosen by the read select
// (3DEh). In that mode the colour select (3D9h) chooses the planes shown: a
// pixel's colour is its four plane bits AND the register's low nibble, one of
// the sixteen RGBI colours. With bit 3 of the mode control (3D8h) clear the
// display is blanked and shows black.
class Pc1512Adapter final : public Adapter {
 public:
  static constexpr std::uint32_t PLANE_BYTES = 0x4000;

  Pc1512Adapter();

  std::uint8_t read(std::uint32_t offset) override;
  std::vector<std::uint16_t> ports() const override;
  RgbImage render() const override;
  // Planes 0 to 3, 16384 bytes each.
  std::vector<std::uint8_t> vram() const override;

  const std::vector<std::uint8_t>& plane(int p) const { return planes_.plane(p); }
  std::uint8_t mode_control() const { return mode_control_; }
  std::uint8_t colour_select() const { return colour_select_; }
  std::uint8_t write_mask() const { return write_mask_; }
  std::uint8_t read_select() const { return read_select_; }

 protected:
  void store(std::uint32_t offset, std::uint8_t value) override;
  void store_pair(std::uint32_t offset, std::uint8_t low, std::uint8_t high) override;
  void store_block(std::uint32_t offset, const std::uint8_t* src, std::size_t count) override;
  // Mode 06h and the 80 x 25 text modes 02h and 03h.
  bool select_mode(std::uint8_t mode) override;
  void out(std::uint16_t port, std::uint8_t value) override;

 private:
  PlanarMemory<PLANE_BYTES> planes_;
  std::uint8_t mode_control_ = 0;
  std::uint8_t colour_select_ = 0;
  std::uint8_t write_mask_ = 0x0F;
  std::uint8_t read_select_ = 0;
};

}  // namespace vorn2
