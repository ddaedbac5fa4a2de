/*
 * Dispatches port accesses to the handlers held in the machine's port table. Both directions run
 * service() first, so ticks already due are delivered before the device sees the access.
 */
#include "platform/ports.h"

namespace vorn2 {

namespace {
// The ISA bus decodes ten address lines for I/O.
constexpr std::uint16_t PORT_MASK = 0x3FF;
}  // namespace

void attach_port(Machine& m, std::uint16_t port, std::function<std::uint8_t()> in,
                 std::function<void(std::uint8_t)> out) {
  // The mask keeps the index inside the 400h entries and makes higher ports aliases: 601h reaches
  // the device at 201h.
  Machine::PortDevice& device = m.port_devices[port & PORT_MASK];
  device.in = std::move(in);
  device.out = std::move(out);
}

void port_out(Machine& m, std::uint16_t port, std::uint8_t value) {
  m.service();
  const Machine::PortDevice& device = m.port_devices[port & PORT_MASK];
  if (device.out) device.out(value);
}

std::uint8_t port_in(Machine& m, std::uint16_t port) {
  m.service();
  const Machine::PortDevice& device = m.port_devices[port & PORT_MASK];
  return device.in ? device.in() : std::uint8_t{0xFF};
}

void cpu_disable_interrupts(Machine& m) { m.interrupts_enabled = false; }

void cpu_enable_interrupts(Machine& m) {
  // The flag has to be set first, because service() returns at once while it is clear.
  m.interrupts_enabled = true;
  m.service();
}

}  // namespace vorn2
