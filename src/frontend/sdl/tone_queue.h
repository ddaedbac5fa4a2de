#pragma once
#include <array>
#include <atomic>
#include <cstddef>

#include "platform/speaker.h"

namespace vorn2 {

// The speaker's tone events on their way from the engine thread (the only
// producer) to the audio thread (the only consumer), without locks. The
// fastest tune changes the tone once a tick, so the capacity holds minutes of
// events; a push into a full queue is refused.
class ToneQueue {
 public:
  static constexpr std::size_t CAPACITY = 4096;

  // Producer side.
  bool push(const ToneEvent& event);

  // Consumer side: the oldest event, or nullptr when there is none; pop
  // removes it.
  const ToneEvent* front() const;
  void pop();

 private:
  std::array<ToneEvent, CAPACITY> slots_{};
  // Counts of events pushed and popped; they only grow, the slot is the count
  // modulo the capacity.
  alignas(64) std::atomic<std::size_t> pushed_{0};
  alignas(64) std::atomic<std::size_t> popped_{0};
};

}  // namespace vorn2
