/*
 * Turns timer and port B writes into tone events. The writes only update the stored state;
 * update() then decides whether the sink hears of it, stamped with the caller's time.
 */
#include "platform/speaker.h"

namespace vorn2 {

void Speaker::write_control(std::uint8_t value, std::uint64_t now) {
  // Only channel 2 (bits 7-6 = 10) drives the speaker; its counter is then
  // loaded low byte first.
  if ((value >> 6) != 2) return;
  low_byte_next_ = true;
  update(now);
}

void Speaker::write_counter(std::uint8_t value, std::uint64_t now) {
  if (low_byte_next_) {
    low_byte_ = value;
    low_byte_next_ = false;
    return;
  }
  low_byte_next_ = true;
  divisor_ = low_byte_ | (std::uint32_t{value} << 8);
  // A 16-bit count of zero stands for 65536 on the timer chip.
  if (divisor_ == 0) divisor_ = 0x10000;
  counter_loaded_ = true;
  update(now);
}

void Speaker::write_port_b(std::uint8_t value, std::uint64_t now) {
  port_b_ = value;
  update(now);
}

void Speaker::update(std::uint64_t now) {
  const bool on = (port_b_ & 0x03) == 0x03 && counter_loaded_;
  // A new divisor counts as a change only while sounding; it then gives a second "on" event with
  // no "off" between.
  if (on == sounding_ && (!on || divisor_ == sounding_divisor_)) return;
  sounding_ = on;
  sounding_divisor_ = on ? divisor_ : 0;
  if (sink) sink(ToneEvent{now, on, sounding_divisor_});
}

}  // namespace vorn2
