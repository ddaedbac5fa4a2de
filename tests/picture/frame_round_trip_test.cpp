#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "picture/pictures.h"
#include "picture_fixture.h"

namespace vorn2 {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture of logical colours, two of them at most in each 8 x 1 cell.
struct Picture {
  int strips = 0, rows = 0;
  std::vector<std::uint8_t> colour;  // row-major, 8 * strips wide
  std::uint8_t at(int x, int y) const { return colour[static_cast<std::size_t>(y * 8 * strips + x)]; }
};

// Packs a stream the way an encoder would: runs of three or more as repeat
// packets, the rest as literals; with `empty_literals`, empty literal packets
// are sprinkled in, never as the last packet.
Bytes pack(const Bytes& data, std::mt19937& random, bool empty_literals) {
  Bytes out;
  std::size_t i = 0;
  while (i < data.size()) {
    if (empty_literals && random() % 8 == 0) out.insert(out.end(), {0x00, 0x00});
    std::size_t run = 1;
    while (i + run < data.size() && run < 255 && data[i + run] == data[i]) ++run;
    if (run >= 3) {
      out.insert(out.end(), {static_cast<std::uint8_t>(run), data[i]});
      i += run;
      continue;
    }
    std::size_t n = 0;
    while (i + n < data.size() && n < 255) {
      if (i + n + 2 < data.size() && data[i + n] == data[i + n + 1] && data[i + n] == data[i + n + 2]) break;
      ++n;
    }
    out.insert(out.end(), {0x00, static_cast<std::uint8_t>(n)});
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(i),
               data.begin() + static_cast<std::ptrdiff_t>(i + n));
    i += n;
  }
  return out;
}

// Random cells, with runs: a cell often repeats the colours or the bits of the one above it.
Picture random_picture(std::mt19937& random) {
  Picture p;
  p.strips = 1 + static_cast<int>(random() % 40);
  p.rows = 8 * (1 + static_cast<int>(random() % 25));
  p.colour.resize(static_cast<std::size_t>(8 * p.strips * p.rows));
  for (int s = 0; s < p.strips; ++s) {
    std::uint8_t a = 0, b = 0, bits = 0;
    for (int y = 0; y < p.rows; ++y) {
      if (y == 0 || random() % 4 == 0) {
        a = static_cast<std::uint8_t>(random() % 16);
        b = static_cast<std::uint8_t>(random() % 16);
      }
      if (y == 0 || random() % 2 == 0) bits = static_cast<std::uint8_t>(random());
      for (int x = 0; x < 8; ++x)
        p.colour[static_cast<std::size_t>(y * 8 * p.strips + 8 * s + x)] = (bits >> (7 - x)) & 1 ? b : a;
    }
  }
  return p;
}

// The frame of a picture: for each cell its pixel byte and its colour byte.
Bytes encode(const Picture& p, std::mt19937& random) {
  Bytes pixels, colours;
  for (int s = 0; s < p.strips; ++s) {
    for (int y = 0; y < p.rows; ++y) {
      const std::uint8_t a = p.at(8 * s, y);
      std::uint8_t b = a, bits = 0;
      for (int x = 0; x < 8; ++x) {
        const std::uint8_t c = p.at(8 * s + x, y);
        if (c != a) {
          b = c;
          bits = static_cast<std::uint8_t>(bits | 0x80 >> x);
        }
      }
      pixels.push_back(bits);
      colours.push_back(static_cast<std::uint8_t>((a & 0x07) | (a & 0x08) << 4 | b << 3));
    }
  }
  Bytes frame{0x00, static_cast<std::uint8_t>(p.strips - 1), static_cast<std::uint8_t>(p.rows / 8 - 1)};
  const Bytes packed_pixels = pack(pixels, random, true);
  frame.insert(frame.end(), packed_pixels.begin(), packed_pixels.end());
  frame.insert(frame.end(), {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random())});
  const Bytes packed_colours = pack(colours, random, true);
  frame.insert(frame.end(), packed_colours.begin(), packed_colours.end());
  return frame;
}

std::uint8_t decoded_pixel(test::PictureFixture& fx, const Picture& p, int x, int y) {
  const std::uint8_t byte = fx.block()[4 * p.rows * (x / 8) + 4 * y + (x % 8) / 2];
  return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

TEST(FrameRoundTrip, RandomPicturesDecodeToThemselves) {
  std::mt19937 random(1234);
  test::PictureFixture fx;
  for (int n = 0; n < 60; ++n) {
    const Picture p = random_picture(random);
    const Bytes frame = encode(p, random);
    // Frames land anywhere in frame_data, as the index places them.
    const auto at = static_cast<std::uint32_t>(
        FRAME_INDEX_BYTES + random() % (PICTURE_FILE_BUFFER_SIZE - FRAME_INDEX_BYTES - frame.size()));
    ASSERT_LE(frame.size(), static_cast<std::size_t>(PICTURE_FILE_BUFFER_SIZE - FRAME_INDEX_BYTES));
    fx.put(at, frame);
    decode_frame(fx.engine, at);
    ASSERT_EQ(fx.engine.picture.frame_width, 8 * p.strips) << "picture " << n;
    ASSERT_EQ(fx.engine.picture.frame_height, p.rows) << "picture " << n;
    int wrong = 0;
    for (int y = 0; y < p.rows; ++y) {
      for (int x = 0; x < 8 * p.strips; ++x) wrong += decoded_pixel(fx, p, x, y) != p.at(x, y);
    }
    EXPECT_EQ(wrong, 0) << "picture " << n << ": " << p.strips << " strips, " << p.rows << " rows";
  }
  EXPECT_TRUE(fx.guard_untouched());
}

}  // namespace
}  // namespace vorn2
