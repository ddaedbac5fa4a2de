/*
 * Queues key presses as bytes and gives them out in order.
 */
#include "platform/keyboard.h"

namespace vorn2 {

bool Keyboard::type(std::span<const std::uint8_t> press) {
  // With 29 bytes waiting, a two-byte press is refused, never split.
  if (press.empty() || bytes_.size() + press.size() > TYPE_AHEAD_BYTES) return false;
  bytes_.insert(bytes_.end(), press.begin(), press.end());
  return true;
}

std::optional<std::uint8_t> Keyboard::read() {
  if (bytes_.empty()) return std::nullopt;
  const std::uint8_t byte = bytes_.front();
  bytes_.pop_front();
  return byte;
}

}  // namespace vorn2
