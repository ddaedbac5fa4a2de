#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/adapter.h"
#include "platform/machine.h"

namespace vorn2 {

// A Hercules graphics card with its monochrome monitor, 64 KB at B000h. It
// answers no BIOS mode set: it is programmed through its configuration port
// (3BFh), its mode control (3B8h) and its CRTC (index 3B4h, data 3B5h). The
// monitor shows a picture only for the two register sets it is made for:
//  - graphics (mode control bit 1, allowed by configuration bit 0): 720 x 348,
//    one bit a pixel, 90 bytes a line, line L in bank L mod 4 of four banks of
//    2000h bytes, from page 0 (or page 1 at 8000h when mode control bit 7
//    selects it and configuration bit 1 allows it);
//  - text: 80 x 25 cells of 9 x 14 pixels, a character and an attribute byte
//    each. Without the card's character set a cell holding anything but a
//    blank shows as a block in its foreground intensity.
// With mode control bit 3 clear, or any other register values, it shows black.
class HerculesAdapter final : public Adapter {
 public:
  static constexpr std::uint32_t MEMORY_BYTES = 0x10000;
  static constexpr std::size_t CRTC_REGISTERS = 12;
  // The graphics page, and the 640 x 200 area centred on it where programs
  // made for 200-line colour graphics draw their picture: from line 74,
  // byte 5 (pixel 40).
  static constexpr int PAGE_WIDTH = 720;
  static constexpr int PAGE_LINES = 348;
  static constexpr int BYTES_PER_LINE = PAGE_WIDTH / 8;
  static constexpr int CENTRED_WIDTH = 640;
  static constexpr int CENTRED_LINES = 200;
  static constexpr int CENTRED_FIRST_LINE = (PAGE_LINES - CENTRED_LINES) / 2;
  static constexpr int CENTRED_FIRST_BYTE = (PAGE_WIDTH - CENTRED_WIDTH) / 2 / 8;

  explicit HerculesAdapter(Phosphor phosphor);

  std::uint8_t read(std::uint32_t offset) override { return memory_[offset]; }
  std::vector<std::uint16_t> ports() const override;
  RgbImage render() const override;
  PictureRect program_picture(const RgbImage& shown) const override;
  // The 65536 bytes at B000h, both pages.
  std::vector<std::uint8_t> vram() const override { return memory_; }

  bool graphics_shown() const;
  bool text_shown() const;
  const std::vector<std::uint8_t>& memory() const { return memory_; }
  std::uint8_t mode_control() const { return mode_control_; }
  std::uint8_t configuration() const { return configuration_; }
  const std::array<std::uint8_t, CRTC_REGISTERS>& crtc() const { return crtc_; }

 protected:
  void store(std::uint32_t offset, std::uint8_t value) override { memory_[offset] = value; }
  void store_block(std::uint32_t offset, const std::uint8_t* src, std::size_t count) override {
    std::copy(src, src + count, memory_.begin() + offset);
  }
  bool select_mode(std::uint8_t) override { return false; }
  void out(std::uint16_t port, std::uint8_t value) override;

 private:
  RgbImage render_graphics() const;
  RgbImage render_text() const;

  Phosphor phosphor_;
  std::vector<std::uint8_t> memory_;
  std::uint8_t configuration_ = 0;
  std::uint8_t mode_control_ = 0;
  std::uint8_t crtc_index_ = 0;
  std::array<std::uint8_t, CRTC_REGISTERS> crtc_{};
};

}  // namespace vorn2
