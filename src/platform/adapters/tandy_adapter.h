#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/adapter.h"

namespace vorn2 {

// The Tandy graphics with its colour monitor, in the 320 x 200 sixteen-colour
// mode 09h: 32 KB at B800h, two pixels a byte (the left one in the high
// nibble), 160 bytes a row, row y in bank y mod 4 of four banks of 2000h
// bytes. The palette is the one the mode set leaves: the sixteen RGBI colours.
class TandyAdapter final : public Adapter {
 public:
  static constexpr std::uint32_t MEMORY_BYTES = 0x8000;

  TandyAdapter();

  std::uint8_t read(std::uint32_t offset) override { return memory_[offset]; }
  RgbImage render() const override;
  // The 32768 bytes at B800h.
  std::vector<std::uint8_t> vram() const override { return memory_; }

  bool graphics_mode() const { return graphics_mode_; }
  const std::vector<std::uint8_t>& memory() const { return memory_; }

 protected:
  void store(std::uint32_t offset, std::uint8_t value) override { memory_[offset] = value; }
  void store_block(std::uint32_t offset, const std::uint8_t* src, std::size_t count) override {
    std::copy(src, src + count, memory_.begin() + offset);
  }
  // Mode 09h and the 80 x 25 text modes 02h and 03h.
  bool select_mode(std::uint8_t mode) override;

 private:
  std::vector<std::uint8_t> memory_;
  bool graphics_mode_ = false;
};

}  // namespace vorn2
