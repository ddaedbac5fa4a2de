/*
 * Poisons memory around and beyond what the engine was given and notes each region in marked_,
 * from which the destructor lifts them all; the machine must therefore outlive this object.
 */
#include "support/guards.h"

#include <sanitizer/asan_interface.h>

#include "files/data_files.h"
#include "files/memory_blocks.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "text/error_log.h"

namespace vorn2::fuzz {

Guards::~Guards() {
  for (const auto& [begin, bytes] : marked_) ASAN_UNPOISON_MEMORY_REGION(begin, bytes);
}

void Guards::mark(std::uint8_t* begin, std::size_t bytes) {
  ASAN_POISON_MEMORY_REGION(begin, bytes);
  marked_.emplace_back(begin, bytes);
}

std::uint16_t Guards::allocate_block(Engine& e, std::uint16_t paragraphs) {
  const std::uint16_t segment = vorn2::allocate_block(e, paragraphs);
  // Must directly follow the block's own allocation, or the guard would not lie right behind it.
  const std::uint16_t guard = vorn2::allocate_block(e, GUARD_PARAGRAPHS);
  mark(conventional(machine_, guard, GUARD_PARAGRAPHS * 16), GUARD_PARAGRAPHS * 16);
  return segment;
}

std::uint8_t* Guards::allocate_table(Engine& e, std::size_t bytes, const char* name) {
  std::uint8_t* table = heap_allocate(machine_, bytes);
  std::uint8_t* guard = heap_allocate(machine_, GUARD_BYTES);
  if (!table || !guard) log_allocation_failure(e, name);
  mark(guard, GUARD_BYTES);
  return table;
}

void Guards::guard_free_memory() {
  // Rounded up to a multiple of 8, the unit in which AddressSanitizer tracks memory: 13 bytes used
  // gives 16.
  const std::size_t heap_free = (machine_.heap_used + 7) & ~std::size_t{7};
  if (heap_free < machine_.heap.size()) mark(machine_.heap.data() + heap_free, machine_.heap.size() - heap_free);
  // A segment number counts paragraphs of 16 bytes.
  const std::size_t arena_free = std::size_t{machine_.arena_next_segment} * 16;
  if (arena_free < machine_.memory.size())
    mark(machine_.memory.data() + arena_free, machine_.memory.size() - arena_free);
}

}  // namespace vorn2::fuzz
