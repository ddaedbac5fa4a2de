#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/machine.h"

namespace vorn2 {

// Reads and writes at segment:offset. Conventional memory is plain RAM, the
// display windows belong to the fitted adapter, anything else is open bus.
// A 16-bit word is stored low byte first.
std::uint8_t memory_read8(Machine& m, std::uint16_t segment, std::uint16_t offset);
void memory_write8(Machine& m, std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
std::uint16_t memory_read16(Machine& m, std::uint16_t segment, std::uint16_t offset);
void memory_write16(Machine& m, std::uint16_t segment, std::uint16_t offset, std::uint16_t value);
// A block move into memory at segment:offset, as a string copy would do it.
void memory_copy_in(Machine& m, std::uint16_t segment, std::uint16_t offset, const std::uint8_t* src,
                    std::size_t count);

// Direct access to a DOS memory block of the arena: `bytes` from segment:0.
// Returns nullptr when the range is not conventional memory.
std::uint8_t* conventional(Machine& m, std::uint16_t segment, std::size_t bytes);

// The program's own heap: `bytes` zeroed bytes, or nullptr when the heap is full.
std::uint8_t* heap_allocate(Machine& m, std::size_t bytes);

}  // namespace vorn2
