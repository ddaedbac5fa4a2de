/*
 * Routes port accesses through a table indexed by the decoded port, where an entry leads to the
 * video adapter or to attached callbacks. Both directions call `service()` before touching the
 * device.
 */
#include "platform/ports.h"

namespace vorn2 {

void attach_port(Machine& m, std::uint16_t port, std::function<std::uint8_t()> in,
                 std::function<void(std::uint8_t)> out) {
  Machine::PortDevice& device = m.port_devices[port & PORT_MASK];
  device.in = std::move(in);
  device.out = std::move(out);
  // Dispatch tests this flag first, so the callbacks would be ignored if it stayed set.
  device.video = false;
}

void port_out(Machine& m, std::uint16_t port, std::uint8_t value) {
  m.service();
  // Ports that differ only above bit 9 share an entry: 0x7C9 becomes 0x3C9.
  const std::uint16_t decoded = port & PORT_MASK;
  const Machine::PortDevice& device = m.port_devices[decoded];
  if (device.video) {
    m.video->port_out(decoded, value);
  } else if (device.out) {
    device.out(value);
  }
}

std::uint8_t port_in(Machine& m, std::uint16_t port) {
  m.service();
  const std::uint16_t decoded = port & PORT_MASK;
  const Machine::PortDevice& device = m.port_devices[decoded];
  if (device.video) return m.video->port_in(decoded);
  return device.in ? device.in() : std::uint8_t{0xFF};
}

void cpu_disable_interrupts(Machine& m) { m.interrupts_enabled = false; }

void cpu_enable_interrupts(Machine& m) {
  // Set before `service()` so that call already sees interrupts enabled.
  m.interrupts_enabled = true;
  m.service();
}

}  // namespace vorn2
