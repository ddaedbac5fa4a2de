/*
 * Ties machine time to sample numbers: sync moves the offset, and sample_at reads it through
 * device_time.
 */
#include "frontend/sdl/sample_clock.h"

namespace vorn2 {

namespace {

// Division rounding towards minus infinity, for times before sample 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

void SampleClock::sync(std::int64_t position, std::uint64_t wall) {
  const std::int64_t target = static_cast<std::int64_t>(wall) - LATENCY - start_of_sample(position);
  const std::int64_t error = target - offset_;
  if (!synced_ || error > LATENCY || error < -LATENCY) {
    synced_ = true;
    offset_ = target;
    return;
  }
  // The division drops the remainder, so an error of 15 cycles or less moves nothing.
  offset_ += error / FOLLOW;
}

std::int64_t SampleClock::sample_at(std::uint64_t cycles) const {
  return floor_div(device_time(cycles) * SAMPLE_RATE, PIT_HZ);
}

// The two negations turn the floor into a ceiling: a start at 24.9 cycles gives 25.
std::int64_t SampleClock::start_of_sample(std::int64_t position) { return -floor_div(-position * PIT_HZ, SAMPLE_RATE); }

}  // namespace vorn2
