#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>

namespace vorn2 {

// A 16-bit PCM mono WAV file written as the samples come; close() puts the
// sizes into the header. Throws std::runtime_error when the file cannot be written.
class WavWriter {
 public:
  WavWriter(const std::filesystem::path& file, int sample_rate);
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  void write(std::span<const std::int16_t> samples);
  void close();

 private:
  std::filesystem::path file_;
  std::ofstream out_;
  int sample_rate_;
  std::uint32_t data_bytes_ = 0;
};

}  // namespace vorn2
