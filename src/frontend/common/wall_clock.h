#pragma once
#include <chrono>
#include <cstdint>

#include "platform/clock.h"

namespace vorn2 {

// Timer cycles since `origin` by the wall clock.
inline std::uint64_t wall_cycles(std::chrono::steady_clock::time_point origin) {
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - origin;
  return cycles_from_seconds(elapsed.count());
}

}  // namespace vorn2
