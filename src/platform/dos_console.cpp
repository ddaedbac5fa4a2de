#include "platform/dos.h"
#include "platform/host.h"

namespace vorn2 {

DosResult dos_allocate(Machine& m, std::uint16_t paragraphs) {
  m.service();
  const std::uint32_t available = ARENA_END_SEGMENT - m.arena_next_segment;
  if (paragraphs > available) return {true, DOS_INSUFFICIENT_MEMORY};
  const std::uint16_t segment = m.arena_next_segment;
  m.arena_next_segment = static_cast<std::uint16_t>(m.arena_next_segment + paragraphs);
  return {false, segment};
}

std::optional<std::uint8_t> dos_direct_input(Machine& m) {
  m.advance(POLL_CYCLES);
  if (m.keyboard.empty() && m.host) m.host->idle(m);
  return m.keyboard.read();
}

void dos_flush_keyboard(Machine& m) {
  // The read that follows the flush finds the buffer empty; it does not ask
  // the host for more, so no key is fed in only to be thrown away.
  m.advance(POLL_CYCLES);
  m.keyboard.clear();
}

void dos_print_string(Machine& m, std::string_view text_with_dollar) {
  m.service();
  const std::string_view text = text_with_dollar.substr(0, text_with_dollar.find('$'));
  m.standard_output({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void dos_print_char(Machine& m, std::uint8_t c) {
  m.service();
  m.standard_output({&c, 1});
}

FarProc dos_get_vector(Machine& m, std::uint8_t number) {
  m.service();
  return m.vectors[number];
}

void dos_set_vector(Machine& m, std::uint8_t number, FarProc proc) {
  m.service();
  m.vectors[number] = proc;
}

void dos_terminate(Machine& m, std::uint8_t status) {
  if (m.host) m.host->terminating(m, status);
  throw ProgramExit{status};
}

}  // namespace vorn2
