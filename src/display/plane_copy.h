#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "core/engine.h"
#include "display/display_words.h"
#include "display/two_banks.h"
#include "platform/memory.h"

namespace vorn2 {

// How a 640-wide driver keeps one plane (the two-colour cards: their one
// bitmap) of `rows` logical rows in screen_copy_block, 80 bytes a row: where
// row `row` starts within the plane's copy, and how the copy goes back onto
// the display.
template <typename Copy>
concept PlaneCopy = requires(Engine& e, const std::uint8_t* plane, int row, int rows) {
  { Copy::row_at(row, rows) } -> std::same_as<std::size_t>;
  Copy::show(e, plane, rows);
};

inline std::size_t plane_copy_bytes(int rows) { return std::size_t{WIDE_ROW_BYTES} * static_cast<std::size_t>(rows); }

// The rows in order, shown as one block from display offset 0 (the EGA, whose
// display rows follow each other too).
struct RowsInOrder {
  static std::size_t row_at(int row, int /*rows*/) {
    return std::size_t{WIDE_ROW_BYTES} * static_cast<std::size_t>(row);
  }

  static void show(Engine& e, const std::uint8_t* plane, int rows) {
    memory_copy_in(e.machine, e.display.display_segment, 0, plane, plane_copy_bytes(rows));
  }
};

// The display's two banks packed, even rows then odd rows, each bank shown as
// one block (the CGA, and each plane of the PC1512).
struct RowsInBanks {
  static std::size_t bank_bytes(int rows) { return plane_copy_bytes(rows / 2); }

  static std::size_t row_at(int row, int rows) {
    return (row % 2 == 1 ? bank_bytes(rows) : 0) + std::size_t{WIDE_ROW_BYTES} * static_cast<std::size_t>(row / 2);
  }

  static void show(Engine& e, const std::uint8_t* plane, int rows) {
    const std::size_t bank = bank_bytes(rows);
    memory_copy_in(e.machine, e.display.display_segment, 0, plane, bank);
    memory_copy_in(e.machine, e.display.display_segment, ODD_BANK, plane + bank, bank);
  }
};

// The rows in order, each shown on its own display line at `row_offsets`
// (the Hercules card, whose image lies inside a larger display).
struct RowsPlaced {
  static std::size_t row_at(int row, int rows) { return RowsInOrder::row_at(row, rows); }

  static void show(Engine& e, const std::uint8_t* plane, int rows) {
    for (int row = 0; row < rows; ++row) {
      memory_copy_in(e.machine, e.display.display_segment, e.display.row_offsets[row], plane + row_at(row, rows),
                     WIDE_ROW_BYTES);
    }
  }
};

}  // namespace vorn2
