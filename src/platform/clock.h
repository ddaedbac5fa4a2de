#pragma once
#include <cstdint>

namespace vorn2 {

// The machine's time base is the input clock of the interval timer.
inline constexpr std::uint32_t PIT_HZ = 1193182;
// The BIOS tick comes every 65536 timer input cycles (about 18.2065 Hz).
inline constexpr std::uint32_t TICK_CYCLES = 65536;
// One console poll costs this many timer cycles in simulated time, so that a
// replay pause of 2000 polls lasts about a quarter of a second.
inline constexpr std::uint32_t POLL_CYCLES = 149;

inline constexpr std::uint64_t cycles_from_seconds(double seconds) {
  return static_cast<std::uint64_t>(seconds * PIT_HZ + 0.5);
}
// Ticks may have decimals: a script's "wait Nticks".
inline constexpr std::uint64_t cycles_from_ticks(double ticks) {
  return cycles_from_seconds(ticks * TICK_CYCLES / PIT_HZ);
}
inline constexpr double seconds_from_cycles(std::uint64_t cycles) { return static_cast<double>(cycles) / PIT_HZ; }

}  // namespace vorn2
