#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cpu_clock.h"

namespace vorn2::bench {

// Processor nanoseconds of one plain copy of `bytes`, measured now: what the
// x_copy counters divide by. The clock is read once per 16 MiB copied, as
// reading it costs about a microsecond.
inline double copy_nanoseconds(std::size_t bytes) {
  std::vector<std::uint8_t> from(bytes, 1), to(bytes);
  const std::size_t batch = std::max<std::size_t>(100, (std::size_t{16} << 20) / std::max<std::size_t>(bytes, 1));
  const auto start = CpuClock::now();
  std::size_t copies = 0;
  do {
    for (std::size_t i = 0; i < batch; ++i) {
      benchmark::DoNotOptimize(from.data());
      std::memcpy(to.data(), from.data(), bytes);
      benchmark::ClobberMemory();
    }
    copies += batch;
  } while (CpuClock::now() - start < std::chrono::milliseconds(20));
  return std::chrono::duration<double, std::nano>(CpuClock::now() - start).count() / static_cast<double>(copies);
}

}  // namespace vorn2::bench
