#pragma once
#include <chrono>
#include <ctime>

namespace vorn2::bench {

// The processor time of the calling thread, as a clock: on a shared, loaded
// machine it counts the work done, not the time spent waiting for a core.
struct CpuClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<CpuClock>;
  static constexpr bool is_steady = true;

  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
  }
};

}  // namespace vorn2::bench
