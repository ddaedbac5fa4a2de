/*
 * A ring of slots in which each thread writes only its own counter, so it reads that one relaxed
 * and the other thread's with acquire.
 */
#include "frontend/sdl/tone_queue.h"

namespace vorn2 {

bool ToneQueue::push(const ToneEvent& event) {
  const std::size_t pushed = pushed_.load(std::memory_order_relaxed);
  if (pushed - popped_.load(std::memory_order_acquire) == CAPACITY) return false;
  slots_[pushed % CAPACITY] = event;
  // Stored after the slot is filled; release makes the event visible to a consumer that sees the
  // new count.
  pushed_.store(pushed + 1, std::memory_order_release);
  return true;
}

const ToneEvent* ToneQueue::front() const {
  const std::size_t popped = popped_.load(std::memory_order_relaxed);
  if (popped == pushed_.load(std::memory_order_acquire)) return nullptr;
  return &slots_[popped % CAPACITY];
}

void ToneQueue::pop() {
  const std::size_t popped = popped_.load(std::memory_order_relaxed);
  if (popped == pushed_.load(std::memory_order_acquire)) return;
  popped_.store(popped + 1, std::memory_order_release);
}

}  // namespace vorn2
