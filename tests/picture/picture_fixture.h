#pragma once
#include <cstdint>
#include <vector>

#include "core/engine.h"
#include "platform/dos.h"
#include "platform/memory.h"

namespace vorn2::test {

// An engine with its own picture_file_buffer of exactly 33000 bytes (so that
// the sanitizer sees any read past it) and a picture_block followed by a
// guard area that no decode may touch.
struct PictureFixture {
  static constexpr std::uint8_t BLOCK_FILL = 0x5A;
  static constexpr std::uint8_t GUARD_FILL = 0xC3;
  static constexpr std::size_t GUARD_BYTES = 4096;

  explicit PictureFixture(std::uint16_t block_paragraphs = 4000) : machine({}), engine(machine) {
    engine.display.picture_block_size = block_paragraphs;
    engine.game.picture_file_buffer = file_buffer.data();
    engine.game.picture_block = dos_allocate(machine, block_paragraphs).value;
    std::fill_n(block(), block_bytes() + GUARD_BYTES, GUARD_FILL);
    std::fill_n(block(), block_bytes(), BLOCK_FILL);
  }

  std::size_t block_bytes() const { return std::size_t{engine.display.picture_block_size} * 16; }
  std::uint8_t* block() { return conventional(machine, engine.game.picture_block, block_bytes() + GUARD_BYTES); }
  std::vector<std::uint8_t> block_bytes_at(std::size_t from, std::size_t count) {
    return {block() + from, block() + from + count};
  }
  bool guard_untouched() {
    const std::uint8_t* guard = block() + block_bytes();
    return std::all_of(guard, guard + GUARD_BYTES, [](std::uint8_t b) { return b == GUARD_FILL; });
  }
  bool block_untouched() {
    return std::all_of(block(), block() + block_bytes(), [](std::uint8_t b) { return b == BLOCK_FILL; });
  }
  // Puts bytes into picture_file_buffer at `offset`.
  void put(std::uint32_t offset, const std::vector<std::uint8_t>& bytes) {
    std::copy(bytes.begin(), bytes.end(), file_buffer.begin() + offset);
  }

  Machine machine;
  Engine engine;
  std::vector<std::uint8_t> file_buffer = std::vector<std::uint8_t>(PICTURE_FILE_BUFFER_SIZE, 0);
};

}  // namespace vorn2::test
