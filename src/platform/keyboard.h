#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <span>

namespace vorn2 {

// The keyboard's type-ahead buffer: the bytes DOS direct console input
// delivers, in order (an extended key as 0 then its scan code).
class Keyboard {
 public:
  // At most so many bytes wait, as in the BIOS type-ahead of 15 keys.
  static constexpr std::size_t TYPE_AHEAD_BYTES = 30;

  // A key press into the buffer; one that does not fit whole is dropped, as
  // the BIOS drops it. Whether it was taken.
  bool type(std::span<const std::uint8_t> press);
  bool type(std::initializer_list<std::uint8_t> press) { return type(std::span(press.begin(), press.size())); }

  // The next byte, taken out of the buffer; nothing when it is empty.
  std::optional<std::uint8_t> read();
  void clear() { bytes_.clear(); }

  bool empty() const { return bytes_.empty(); }
  std::size_t size() const { return bytes_.size(); }
  const std::deque<std::uint8_t>& waiting() const { return bytes_; }

 private:
  std::deque<std::uint8_t> bytes_;
};

}  // namespace vorn2
