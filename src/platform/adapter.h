#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorn2 {

// An RGB picture of what a monitor shows, at the adapter's own resolution.
// pixel_aspect is the width of one pixel divided by its height on a 4:3 screen.
struct RgbImage {
  int width = 0;
  int height = 0;
  double pixel_aspect = 1.0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, rows top first
};

// A display adapter: its memory window on the bus, its I/O ports, the BIOS
// mode sets it answers to, and how its monitor shows its memory. Adapters are
// hardware models; they know nothing of the program that drives them.
class Adapter {
 public:
  virtual ~Adapter() = default;

  // Linear address and size of the memory window the adapter decodes.
  std::uint32_t window_base() const { return window_base_; }
  std::uint32_t window_size() const { return window_size_; }

  virtual std::uint8_t read(std::uint32_t offset) = 0;
  virtual void write(std::uint32_t offset, std::uint8_t value) = 0;
  // A block move into the window; adapters with a faster path override it.
  virtual void write_block(std::uint32_t offset, const std::uint8_t* src, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) write(offset + static_cast<std::uint32_t>(i), src[i]);
  }

  // BIOS INT 10h AH=00h; returns false for a mode the adapter does not have.
  virtual bool set_mode(std::uint8_t mode) = 0;

  // I/O ports the adapter decodes, and its answers on them.
  virtual std::vector<std::uint16_t> ports() const { return {}; }
  virtual void port_out(std::uint16_t /*port*/, std::uint8_t /*value*/) {}
  virtual std::uint8_t port_in(std::uint16_t /*port*/) { return 0xFF; }

  virtual RgbImage render() const = 0;
  // Raw adapter memory in the adapter's dump layout.
  virtual std::vector<std::uint8_t> vram() const = 0;

 protected:
  Adapter(std::uint32_t base, std::uint32_t size) : window_base_(base), window_size_(size) {}

 private:
  std::uint32_t window_base_;
  std::uint32_t window_size_;
};

}  // namespace vorn2
