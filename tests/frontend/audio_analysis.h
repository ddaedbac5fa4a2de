/*
 * Reads a recorded WAV file and measures how clean a tone in it is. read_wav turns the file into
 * 16-bit samples, spectrum_db turns a stretch of samples into decibels per frequency bin, and
 * worst_non_harmonic_db uses that spectrum to compare the loudest stray component with the
 * fundamental. The functions share no state, and sample ranges are not checked, so the caller must
 * pass enough samples.
 */
#pragma once
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

namespace vorn2::test {

// riff_size and data_size are what the header claims, file_size is what was actually read, so a
// test can compare them. After a rejected file only file_size is set and the rest stays zero.
struct Wav {
  std::uint32_t sample_rate = 0;
  std::uint16_t format = 0, channels = 0, bits = 0;
  std::uint32_t riff_size = 0, data_size = 0;
  std::uintmax_t file_size = 0;
  std::vector<std::int16_t> samples;
};

// Reads a canonical 44-byte-header PCM WAV file.
inline Wav read_wav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Wav w;
  w.file_size = bytes.size();
  // The length test must come first, since the comparisons after it read up to byte 39 and the
  // fields up to byte 43.
  if (bytes.size() < 44 || !std::equal(bytes.begin(), bytes.begin() + 4, "RIFF") ||
      !std::equal(bytes.begin() + 8, bytes.begin() + 16, "WAVEfmt ") ||
      !std::equal(bytes.begin() + 36, bytes.begin() + 40, "data")) {
    return w;
  }
  // Little-endian: bytes 0x80 0xBB give 0xBB80, which is 48000.
  auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8); };
  auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | std::uint32_t{u16(at + 2)} << 16); };
  w.riff_size = u32(4);
  w.format = u16(20);
  w.channels = u16(22);
  w.sample_rate = u32(24);
  w.bits = u16(34);
  w.data_size = u32(40);
  // Runs to the end of the file whatever data_size says; an odd last byte is dropped.
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) w.samples.push_back(static_cast<std::int16_t>(u16(at)));
  return w;
}

// Magnitude spectrum in dB of `count` samples from `from`, under a 4-term
// Blackman-Harris window (side lobes 92 dB down).
inline std::vector<double> spectrum_db(const std::vector<std::int16_t>& samples, std::size_t from, int count) {
  // samples must hold at least from + count values.
  std::vector<double> in(static_cast<std::size_t>(count));
  for (int n = 0; n < count; ++n) {
    const double t = 2 * std::numbers::pi * n / count;
    // Near 0 at the edges (0.00006 at n = 0) and 1 in the middle, which keeps the cut ends from
    // smearing a tone over distant bins.
    const double window = 0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
    in[static_cast<std::size_t>(n)] = window * samples[from + static_cast<std::size_t>(n)];
  }
  std::vector<fftw_complex> out(static_cast<std::size_t>(count / 2 + 1));
  // FFTW_ESTIMATE leaves the input alone while planning, so it can be filled beforehand; a
  // measuring plan would overwrite it.
  fftw_plan plan = fftw_plan_dft_r2c_1d(count, in.data(), out.data(), FFTW_ESTIMATE);
  fftw_execute(plan);
  fftw_destroy_plan(plan);
  std::vector<double> db(out.size());
  for (std::size_t k = 0; k < out.size(); ++k)
    db[k] = 10 * std::log10(out[k][0] * out[k][0] + out[k][1] * out[k][1] + 1e-30);
  return db;
}

// How far the strongest component that is not a harmonic of `fundamental`
// (0 Hz included) lies below the fundamental, in dB (negative).
inline double worst_non_harmonic_db(const std::vector<std::int16_t>& samples, std::size_t from, double fundamental,
                                    double sample_rate) {
  constexpr int COUNT = 1 << 16;
  constexpr int LOBE = 8;  // bins each side of a harmonic that belong to it
  const std::vector<double> db = spectrum_db(samples, from, COUNT);
  const double bin_hz = sample_rate / COUNT;
  std::vector<bool> harmonic(db.size(), false);
  // Starts at 0 to mark the constant offset, and goes LOBE bins past half the sample rate because
  // a harmonic just above it still reaches into the last bins. The fundamental must be positive or
  // the loop never ends.
  for (double f = 0; f <= sample_rate / 2 + LOBE * bin_hz; f += fundamental) {
    const auto centre = static_cast<long>(std::lround(f / bin_hz));
    for (long k = centre - LOBE; k <= centre + LOBE; ++k) {
      if (k >= 0 && k < static_cast<long>(db.size())) harmonic[static_cast<std::size_t>(k)] = true;
    }
  }
  const auto f0 = static_cast<std::size_t>(std::lround(fundamental / bin_hz));
  // Takes the highest of 17 bins, as the tone may fall between two. The fundamental must lie at
  // least LOBE bins from either end of the spectrum.
  const double peak =
      *std::max_element(db.begin() + static_cast<long>(f0 - LOBE), db.begin() + static_cast<long>(f0 + LOBE + 1));
  double worst = -1000;
  for (std::size_t k = 0; k < db.size(); ++k) {
    if (!harmonic[k]) worst = std::max(worst, db[k]);
  }
  // The transform is not scaled, but the factor cancels here: a stray at 40 dB under a peak of 100
  // gives -60.
  return worst - peak;
}

}  // namespace vorn2::test
