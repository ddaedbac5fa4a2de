/*
 * Streams 16-bit samples into a new file behind a 44-byte header. The constructor writes the
 * header with a data size of zero to hold its place, write() appends samples and counts their
 * bytes, and close() writes the header again at offset 0 with the total before it keeps the file.
 * Both headers have the same length, so the samples stay where they are.
 */
#include "frontend/common/wav_writer.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorn2 {

namespace {

constexpr std::uint32_t HEADER_BYTES = 44;

// Low byte first, as RIFF files need, whatever the byte order of the machine.
void put16(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::uint8_t* at, std::uint32_t value) {
  put16(at, value & 0xFFFF);
  put16(at + 2, value >> 16);
}

std::array<std::uint8_t, HEADER_BYTES> header(int sample_rate, std::uint32_t data_bytes) {
  std::array<std::uint8_t, HEADER_BYTES> h{'R', 'I', 'F', 'F', 0, 0, 0,   0,   'W', 'A', 'V', 'E', 'f', 'm', 't',
                                           ' ', 0,   0,   0,   0, 0, 0,   0,   0,   0,   0,   0,   0,   0,   0,
                                           0,   0,   0,   0,   0, 0, 'd', 'a', 't', 'a', 0,   0,   0,   0};
  const auto rate = static_cast<std::uint32_t>(sample_rate);
  // The RIFF size leaves out its own tag and size field, 8 bytes: 100 samples are 200 data bytes,
  // so it is 44 - 8 + 200 = 236.
  put32(&h[4], HEADER_BYTES - 8 + data_bytes);
  put32(&h[16], 16);  // fmt chunk size
  put16(&h[20], 1);   // PCM
  put16(&h[22], 1);   // mono
  put32(&h[24], rate);
  put32(&h[28], rate * 2);  // bytes per second
  put16(&h[32], 2);         // bytes per frame
  put16(&h[34], 16);        // bits per sample
  put32(&h[40], data_bytes);
  return h;
}

}  // namespace

WavWriter::WavWriter(const std::filesystem::path& file, int sample_rate)
    : file_(file), out_(file), sample_rate_(sample_rate) {
  if (!out_.write(header(sample_rate_, 0))) fail();
}

void WavWriter::fail() const { throw std::runtime_error("cannot write " + file_.string() + ": " + out_.error()); }

void WavWriter::write(std::span<const std::int16_t> samples) {
  std::vector<std::uint8_t> bytes(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) put16(&bytes[2 * i], static_cast<std::uint16_t>(samples[i]));
  data_bytes_ += static_cast<std::uint32_t>(bytes.size());
  if (!out_.write(bytes)) fail();
}

void WavWriter::close() {
  if (!out_.write_at(0, header(sample_rate_, data_bytes_)) || !out_.keep()) fail();
}

}  // namespace vorn2
