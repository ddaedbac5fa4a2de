#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/new_file.h"

namespace vorn2 {

// A 16-bit PCM mono WAV file written as the samples come, as a new file
// (platform/new_file.h) that replaces `file` when close() has put the sizes
// into the header. Throws std::runtime_error when the file cannot be written.
class WavWriter {
 public:
  WavWriter(const std::filesystem::path& file, int sample_rate);
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  void write(std::span<const std::int16_t> samples);
  void close();

 private:
  [[noreturn]] void fail() const;

  std::filesystem::path file_;
  NewFile out_;
  int sample_rate_;
  std::uint32_t data_bytes_ = 0;
};

}  // namespace vorn2
