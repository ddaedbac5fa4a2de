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

// A rectangle of an adapter's picture, in its pixels.
struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PictureRect&) const = default;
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
  void write(std::uint32_t offset, std::uint8_t value) {
    ++changes_;
    store(offset, value);
  }
  // A block move into the window.
  void write_block(std::uint32_t offset, const std::uint8_t* src, std::size_t count) {
    ++changes_;
    store_block(offset, src, count);
  }

  // BIOS INT 10h AH=00h; returns false for a mode the adapter does not have.
  bool set_mode(std::uint8_t mode) {
    ++changes_;
    return select_mode(mode);
  }

  // I/O ports the adapter decodes, and its answers on them.
  virtual std::vector<std::uint16_t> ports() const { return {}; }
  void port_out(std::uint16_t port, std::uint8_t value) {
    ++changes_;
    out(port, value);
  }
  virtual std::uint8_t port_in(std::uint16_t /*port*/) { return 0xFF; }

  // Bumped by every write to memory or a register and every mode set: a host
  // that notes it with each frame it shows need not render the picture again
  // while it stands still.
  std::uint64_t changes() const { return changes_; }

  virtual RgbImage render() const = 0;
  // Where in `shown`, a picture of this adapter's render(), lies the picture
  // a program made for 200-line colour graphics draws: all of it, but on a
  // card whose page is larger, the part such programs draw into.
  virtual PictureRect program_picture(const RgbImage& shown) const { return {0, 0, shown.width, shown.height}; }
  // Raw adapter memory in the adapter's dump layout.
  virtual std::vector<std::uint8_t> vram() const = 0;

 protected:
  Adapter(std::uint32_t base, std::uint32_t size) : window_base_(base), window_size_(size) {}

  virtual void store(std::uint32_t offset, std::uint8_t value) = 0;
  // Adapters with a faster path than one store a byte override it.
  virtual void store_block(std::uint32_t offset, const std::uint8_t* src, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) store(offset + static_cast<std::uint32_t>(i), src[i]);
  }
  virtual bool select_mode(std::uint8_t mode) = 0;
  virtual void out(std::uint16_t /*port*/, std::uint8_t /*value*/) {}

 private:
  std::uint32_t window_base_;
  std::uint32_t window_size_;
  std::uint64_t changes_ = 0;
};

}  // namespace vorn2
