#pragma once
#include <cstdint>
#include <vector>

#include "platform/adapter.h"
#include "platform/adapters/colour_text_mode.h"
#include "platform/adapters/mirrored_memory.h"

namespace vorn2 {

// A colour card with one plane of BYTES bytes at B800h, its picture's rows in
// banks (the CGA, the Tandy graphics), whose BIOS knows one graphics mode
// beside the 80 x 25 text modes 02h and 03h. Every mode set clears the memory;
// a text mode leaves blank cells in it, which the card shows black. The
// memory repeats through a larger window.
template <std::uint32_t BYTES>
class BankedAdapter : public Adapter {
 public:
  static constexpr std::uint32_t MEMORY_BYTES = BYTES;

  std::uint8_t read(std::uint32_t offset) override { return memory_.read(offset); }
  // The BYTES bytes at B800h.
  std::vector<std::uint8_t> vram() const override { return memory_.bytes(); }

  bool graphics_mode() const { return graphics_mode_; }
  const std::vector<std::uint8_t>& memory() const { return memory_.bytes(); }

 protected:
  BankedAdapter(std::uint32_t window_size, std::uint8_t graphics_mode_number)
      : Adapter(0xB8000, window_size), graphics_mode_number_(graphics_mode_number) {}

  void store(std::uint32_t offset, std::uint8_t value) override { memory_.write(offset, value); }
  void store_block(std::uint32_t offset, const std::uint8_t* src, std::size_t count) override {
    memory_.write_block(offset, src, count);
  }
  bool select_mode(std::uint8_t mode) override {
    if (mode != graphics_mode_number_ && mode != 0x02 && mode != 0x03) return false;
    graphics_mode_ = mode == graphics_mode_number_;
    memory_.clear();
    if (!graphics_mode_) fill_blank_text_cells(memory_.bytes());
    return true;
  }

 private:
  MirroredMemory<BYTES> memory_;
  std::uint8_t graphics_mode_number_;
  bool graphics_mode_ = false;
};

}  // namespace vorn2
