#pragma once
#include <cstdint>
#include <vector>

#include "platform/adapter.h"

namespace vorn2 {

// A CGA with its monitor, in the 640 x 200 two-colour mode 06h: one bit a
// pixel, even rows from offset 0 and odd rows from 2000h, lit pixels white on
// black. The 16 KB of memory answer throughout the 32 KB window at B800h.
class CgaAdapter final : public Adapter {
 public:
  static constexpr std::uint32_t MEMORY_BYTES = 0x4000;

  CgaAdapter();

  std::uint8_t read(std::uint32_t offset) override;
  RgbImage render() const override;
  // The 16384 bytes at B800h.
  std::vector<std::uint8_t> vram() const override { return memory_; }

  bool graphics_mode() const { return graphics_mode_; }
  const std::vector<std::uint8_t>& memory() const { return memory_; }

 protected:
  void store(std::uint32_t offset, std::uint8_t value) override;
  void store_block(std::uint32_t offset, const std::uint8_t* src, std::size_t count) override;
  // Modes 06h and the 80 x 25 text modes 02h and 03h.
  bool select_mode(std::uint8_t mode) override;

 private:
  std::vector<std::uint8_t> memory_;
  bool graphics_mode_ = false;
};

}  // namespace vorn2
