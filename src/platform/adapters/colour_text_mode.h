#pragma once
#include <cstdint>
#include <vector>

namespace vorn2 {

// What the BIOS leaves in the memory of a colour card after setting an
// 80 x 25 text mode: 2000 cells of a space in attribute 07h, low byte first.
inline void fill_blank_text_cells(std::vector<std::uint8_t>& memory) {
  constexpr std::size_t CELLS = 80 * 25;
  for (std::size_t cell = 0; cell < CELLS && 2 * cell + 1 < memory.size(); ++cell) {
    memory[2 * cell] = 0x20;
    memory[2 * cell + 1] = 0x07;
  }
}

}  // namespace vorn2
