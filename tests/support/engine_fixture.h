#pragma once
#include <cstddef>
#include <cstdint>

#include "core/engine.h"
#include "display/display_driver.h"
#include "files/data_files.h"
#include "files/memory_blocks.h"
#include "platform/memory.h"

namespace vorn2::test {

// A machine and an engine as start-up leaves them before the first drawing:
// the driver of `letter` selected, the four memory blocks allocated, the
// colour tables set (every pair a flat colour until a test sets its own).
struct EngineFixture {
  explicit EngineFixture(char display_letter = 'E', MachineConfig config = {})
      : letter(display_letter), machine(config), engine(machine) {
    select_driver(engine, letter);
    allocate_memory_blocks(engine);
    for (int table = 0; table < 2; ++table) {
      for (int colour = 0; colour < 16; ++colour) {
        set_colour_pair(table, colour, static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour));
      }
    }
  }

  // Pair (first, second) of a colour as the colour-table file holds it (colour
  // numbers in the low nibble), stored as start-up stores it: shifted into the
  // high nibble for every letter but "T".
  void set_colour_pair(int table, int colour, std::uint8_t first, std::uint8_t second) {
    const int shift = letter == 'T' ? 0 : 4;
    auto& tables = engine.display.colour_tables;
    tables[static_cast<std::size_t>(32 * table + 2 * colour)] = static_cast<std::uint8_t>(first << shift);
    tables[static_cast<std::size_t>(32 * table + 2 * colour + 1)] = static_cast<std::uint8_t>(second << shift);
  }

  std::uint8_t* picture_block() {
    return conventional(machine, engine.game.picture_block, std::size_t{engine.display.picture_block_size} * 16);
  }
  std::uint8_t* screen_copy_block() {
    return conventional(machine, engine.game.screen_copy_block, std::size_t{engine.display.screen_copy_size} * 16);
  }

  char letter;
  Machine machine;
  Engine engine;
};

}  // namespace vorn2::test
