#pragma once
#include <cstdint>
#include <functional>

#include "platform/machine.h"

namespace vorn2 {

// The ISA bus decodes ten address lines for I/O.
inline constexpr std::uint16_t PORT_MASK = 0x3FF;

void port_out(Machine& m, std::uint16_t port, std::uint8_t value);
std::uint8_t port_in(Machine& m, std::uint16_t port);

// CLI and STI: no tick is delivered while interrupts are disabled.
void cpu_disable_interrupts(Machine& m);
void cpu_enable_interrupts(Machine& m);

// Puts a device on the bus at `port`.
void attach_port(Machine& m, std::uint16_t port, std::function<std::uint8_t()> in,
                 std::function<void(std::uint8_t)> out);

}  // namespace vorn2
