/*
 * Turns segment:offset pairs into linear addresses and sends each access to RAM, to the fitted
 * adapter's window or to neither. The byte functions are the base case: a read that hits nothing
 * gives 0xFF and such a write is dropped. Word and block functions first try to serve the whole
 * range from one place, then fall back to byte accesses that wrap within the segment. The last two
 * functions hand out raw pointers into RAM and the heap, so access through them skips this
 * routing.
 */
#include "platform/memory.h"

#include <algorithm>

namespace vorn2 {

namespace {

// Widened before the shift so no high bits are lost: B800:0010 gives 0xB8010. The sum is not cut
// to 20 bits, so FFFF:FFFF gives 0x10FFEF.
std::uint32_t linear(std::uint16_t segment, std::uint16_t offset) { return (std::uint32_t{segment} << 4) + offset; }

Adapter* adapter_at(Machine& m, std::uint32_t address) {
  Adapter* a = m.video.get();
  if (a && address >= a->window_base() && address - a->window_base() < a->window_size()) return a;
  return nullptr;
}

}  // namespace

std::uint8_t memory_read8(Machine& m, std::uint16_t segment, std::uint16_t offset) {
  const std::uint32_t address = linear(segment, offset);
  if (address < CONVENTIONAL_BYTES) return m.memory[address];
  if (Adapter* a = adapter_at(m, address)) return a->read(address - a->window_base());
  return 0xFF;
}

void memory_write8(Machine& m, std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  const std::uint32_t address = linear(segment, offset);
  if (address < CONVENTIONAL_BYTES) {
    m.memory[address] = value;
  } else if (Adapter* a = adapter_at(m, address)) {
    a->write(address - a->window_base(), value);
  }
}

std::uint16_t memory_read16(Machine& m, std::uint16_t segment, std::uint16_t offset) {
  // Both bytes from one place, looked up once, low byte first as two reads
  // would take them.
  const std::uint32_t address = linear(segment, offset);
  if (offset != 0xFFFF) {
    if (address + 1 < CONVENTIONAL_BYTES)
      return static_cast<std::uint16_t>(m.memory[address] | m.memory[address + 1] << 8);
    // The lookup vouches only for the first byte, so the second is tested against the window's end
    // too.
    if (Adapter* a = adapter_at(m, address); a && address + 1 - a->window_base() < a->window_size()) {
      // Read into a local first because `|` does not fix the order in which its operands are
      // evaluated.
      const std::uint8_t low = a->read(address - a->window_base());
      return static_cast<std::uint16_t>(low | a->read(address + 1 - a->window_base()) << 8);
    }
  }
  // Reached at offset 0xFFFF, where the high byte comes from offset 0, and when the two bytes do
  // not share one place.
  const std::uint8_t low = memory_read8(m, segment, offset);
  const std::uint8_t high = memory_read8(m, segment, static_cast<std::uint16_t>(offset + 1));
  return static_cast<std::uint16_t>(low | (high << 8));
}

void memory_write16(Machine& m, std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
  const auto low = static_cast<std::uint8_t>(value & 0xFF);
  const auto high = static_cast<std::uint8_t>(value >> 8);
  // Both bytes in one place, looked up once; a word at the segment's last
  // offset wraps round to its start.
  const std::uint32_t address = linear(segment, offset);
  if (offset != 0xFFFF) {
    if (address + 1 < CONVENTIONAL_BYTES) {
      m.memory[address] = low;
      m.memory[address + 1] = high;
      return;
    }
    if (Adapter* a = adapter_at(m, address); a && address + 1 - a->window_base() < a->window_size()) {
      a->write_pair(address - a->window_base(), low, high);
      return;
    }
  }
  memory_write8(m, segment, offset, low);
  memory_write8(m, segment, static_cast<std::uint16_t>(offset + 1), high);
}

void memory_copy_in(Machine& m, std::uint16_t segment, std::uint16_t offset, const std::uint8_t* src,
                    std::size_t count) {
  const std::uint32_t address = linear(segment, offset);
  // A block may end exactly at the segment's end: offset 0xFFF0 with 16 bytes does not wrap, with
  // 17 it does.
  const bool wraps = std::size_t{offset} + count > 0x10000;
  Adapter* a = adapter_at(m, address);
  if (!wraps && a && address - a->window_base() + count <= a->window_size()) {
    a->write_block(address - a->window_base(), src, count);
    return;
  }
  if (!wraps && address + count <= CONVENTIONAL_BYTES) {
    std::copy(src, src + count, m.memory.begin() + address);
    return;
  }
  // Each byte is routed by itself, so a block that wraps or crosses a border lands correctly.
  for (std::size_t i = 0; i < count; ++i) {
    memory_write8(m, segment, static_cast<std::uint16_t>(offset + i), src[i]);
  }
}

std::uint8_t* conventional(Machine& m, std::uint16_t segment, std::size_t bytes) {
  const std::uint32_t address = std::uint32_t{segment} << 4;
  if (address + bytes > CONVENTIONAL_BYTES) return nullptr;
  return m.memory.data() + address;
}

std::uint8_t* heap_allocate(Machine& m, std::size_t bytes) {
  // Rounds the offset up to even: 5 becomes 6, 4 stays 4. A refused request leaves `heap_used` as
  // it was.
  const std::size_t start = (m.heap_used + 1) & ~std::size_t{1};  // word aligned
  if (start + bytes > m.heap.size()) return nullptr;
  m.heap_used = start + bytes;
  return m.heap.data() + start;
}

}  // namespace vorn2
