#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/engine.h"

namespace vorn2::fuzz {

// Marks the simulated PC's memory that the program was never given, so that
// AddressSanitizer reports a read or write there like one outside a real
// buffer: a guard after each DOS block and heap table allocated through here,
// and the free rest of the arena and of the heap. Without AddressSanitizer
// the marks do nothing.
class Guards {
 public:
  static constexpr std::uint16_t GUARD_PARAGRAPHS = 4;
  static constexpr std::size_t GUARD_BYTES = 64;

  explicit Guards(Machine& machine) : machine_(machine) {}
  ~Guards();  // lifts every mark before the machine frees its memory
  Guards(const Guards&) = delete;
  Guards& operator=(const Guards&) = delete;

  // The engine's allocate_block, then a guard behind the block.
  std::uint16_t allocate_block(Engine& e, std::uint16_t paragraphs);
  // A heap table as start-up takes it, then a guard behind it.
  std::uint8_t* allocate_table(Engine& e, std::size_t bytes, const char* name);
  // Marks what is left of the arena and of the heap; nothing may be allocated after.
  void guard_free_memory();

 private:
  void mark(std::uint8_t* begin, std::size_t bytes);

  Machine& machine_;
  std::vector<std::pair<std::uint8_t*, std::size_t>> marked_;
};

}  // namespace vorn2::fuzz
