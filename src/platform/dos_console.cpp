#include <algorithm>

#include "platform/dos.h"
#include "platform/host.h"

namespace vorn2 {

std::optional<std::uint8_t> dos_direct_input(Machine& m) {
  m.advance(POLL_CYCLES);
  if (m.keyboard.empty() && m.host) m.host->idle(m);
  return m.keyboard.read();
}

std::uint64_t dos_pass_empty_polls(Machine& m) {
  if (!m.keyboard.empty() || !m.host) return 0;
  // Poll p comes at now + p * POLL_CYCLES. Those before the host's next act
  // find nothing; those before the next tick deliver none either, so that a
  // tick and the host's busy call after it still come from their own poll.
  const std::uint64_t limit = std::min(m.next_tick(), m.host->quiet_until(m));
  if (limit <= m.now()) return 0;
  const std::uint64_t polls = (limit - 1 - m.now()) / POLL_CYCLES;
  m.advance(polls * POLL_CYCLES);
  return polls;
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

}  // namespace vorn2
