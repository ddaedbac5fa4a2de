/*
 * Hands out conventional memory by moving one segment mark up towards the arena's end.
 */
#include "platform/dos.h"

namespace vorn2 {

DosResult dos_allocate(Machine& m, std::uint16_t paragraphs) {
  m.service();
  const std::uint32_t available = ARENA_END_SEGMENT - m.arena_next_segment;
  // Checked first, so the mark never passes the arena's end.
  if (paragraphs > available) return {true, DOS_INSUFFICIENT_MEMORY};
  const std::uint16_t segment = m.arena_next_segment;
  m.arena_next_segment = static_cast<std::uint16_t>(m.arena_next_segment + paragraphs);
  return {false, segment};
}

}  // namespace vorn2
