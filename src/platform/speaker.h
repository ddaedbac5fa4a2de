#pragma once
#include <cstdint>
#include <functional>

namespace vorn2 {

// A change of what the speaker sounds: a square wave of PIT_HZ / divisor Hz
// from `time` on, or silence. Divisor 0 stands for 65536.
struct ToneEvent {
  std::uint64_t time = 0;  // timer input cycles since power-on
  bool on = false;
  std::uint32_t divisor = 0;
};

// Timer channel 2 in mode 3 feeding the speaker through the gate (bit 0) and
// data (bit 1) of port 61h. Every change of the audible state becomes one event.
class Speaker {
 public:
  std::function<void(const ToneEvent&)> sink;

  void write_control(std::uint8_t value, std::uint64_t now);  // port 43h
  void write_counter(std::uint8_t value, std::uint64_t now);  // port 42h
  void write_port_b(std::uint8_t value, std::uint64_t now);   // port 61h
  std::uint8_t read_port_b() const { return port_b_; }

  bool sounding() const { return sounding_; }
  std::uint32_t divisor() const { return divisor_; }

 private:
  void update(std::uint64_t now);

  std::uint8_t port_b_ = 0;
  bool low_byte_next_ = true;
  std::uint8_t low_byte_ = 0;
  bool counter_loaded_ = false;
  std::uint32_t divisor_ = 0;
  bool sounding_ = false;
  std::uint32_t sounding_divisor_ = 0;
};

}  // namespace vorn2
