#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace vorn2 {

// A block move into memory that repeats through a larger window: the bytes
// from window offset `offset` on land at offset mod memory size, wrapping
// round to the start.
inline void copy_wrapping(std::vector<std::uint8_t>& memory, std::uint32_t offset, const std::uint8_t* src,
                          std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const std::size_t at = (offset + done) % memory.size();
    const std::size_t n = std::min(count - done, memory.size() - at);
    std::copy(src + done, src + done + n, memory.begin() + static_cast<std::ptrdiff_t>(at));
    done += n;
  }
}

}  // namespace vorn2
