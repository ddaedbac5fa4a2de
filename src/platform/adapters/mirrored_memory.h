#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace vorn2 {

// BYTES bytes of display memory behind a bus window that may be larger: the
// bytes repeat through the window, window offset o reaching byte o mod BYTES.
template <std::uint32_t BYTES>
class MirroredMemory {
  static_assert(std::has_single_bit(BYTES), "the memory repeats by its address lines: a power of two");
  static constexpr std::uint32_t ADDRESS_MASK = BYTES - 1;

 public:
  MirroredMemory() : bytes_(BYTES, 0) {}

  std::uint8_t read(std::uint32_t offset) const { return bytes_[offset & ADDRESS_MASK]; }
  void write(std::uint32_t offset, std::uint8_t value) { bytes_[offset & ADDRESS_MASK] = value; }

  // A block move, wrapping round to the start of the memory.
  void write_block(std::uint32_t offset, const std::uint8_t* src, std::size_t count) {
    const std::size_t start = offset & ADDRESS_MASK;
    if (start + count <= BYTES) {  // the usual move, which does not wrap
      std::copy(src, src + count, bytes_.begin() + static_cast<std::ptrdiff_t>(start));
      return;
    }
    std::size_t done = 0;
    while (done < count) {
      const std::size_t at = (offset + done) & ADDRESS_MASK;
      const std::size_t n = std::min(count - done, BYTES - at);
      std::copy(src + done, src + done + n, bytes_.begin() + static_cast<std::ptrdiff_t>(at));
      done += n;
    }
  }

  void clear() { std::fill(bytes_.begin(), bytes_.end(), 0); }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace vorn2
