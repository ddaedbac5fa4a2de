/*
 * Checks the encoders for frames, packed streams and picture files by letting the engine itself
 * decode what they produce. An image goes through encode_frame and build_picture_file, is loaded
 * into the engine's file buffer, and is then read back pixel by pixel from the decoded block. A
 * simple greedy packer and a plain frame model, written here independently, set the size that the
 * real packer must not exceed. Images and byte streams come from generators with fixed seeds. The
 * remaining tests pin the exact packing chosen on ties and the messages for input that is refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "authoring/frame_encoder.h"
#include "authoring/picture_file.h"
#include "authoring/stream_packer.h"
#include "authoring_fixture.h"
#include "files/data_files.h"
#include "picture/pictures.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

using authoring::Image;
using Bytes = std::vector<std::uint8_t>;

// An engine whose picture files come from a fresh folder.
struct PictureReader {
  PictureReader() : fixture('E', config()) {
    // Both load and the stream test that copies straight into this buffer need it allocated first.
    fixture.engine.game.picture_file_buffer = heap_allocate(fixture.machine, PICTURE_FILE_BUFFER_SIZE);
  }
  MachineConfig config() const {
    MachineConfig c;
    c.game_folder = folder.path();
    return c;
  }

  // Loads `file` as the engine loads image0.bin.
  void load(const Bytes& file) {
    test::write_bytes(folder / "image0.bin", {file.begin(), file.end()});
    load_picture_file(fixture.engine, "image0.bin");
  }

  // Decodes frame n of the loaded file and reads its pixels back from picture_block.
  Image decoded(int n) {
    // Frames are numbered from 1 here, so callers pass their vector index plus one. The width and
    // height are read only after decode_frame, since they belong to the frame decoded last.
    decode_frame(fixture.engine, frame_offset(fixture.engine, n));
    const int w = fixture.engine.picture.frame_width;
    const int h = fixture.engine.picture.frame_height;
    Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h))};
    const std::uint8_t* block = fixture.picture_block();
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // The block holds strips 8 pixels wide, one after another, each with h rows of 4 bytes and
        // two pixels to a byte, the left one in the high nibble. With h = 8, pixel (13, 2) is in
        // byte 1 * 32 + 8 + 2 = 42, and as x is odd it is the low nibble.
        const std::uint8_t b = block[(x / 8) * 4 * h + 4 * y + (x % 8) / 2];
        image.at(x, y) = static_cast<std::uint8_t>(x % 2 == 0 ? b >> 4 : b & 0x0F);
      }
    }
    return image;
  }

  // Must stay declared before fixture: the constructor calls config(), which reads this folder's
  // path while fixture is being built.
  test::TempFolder folder;
  test::EngineFixture fixture;
};

// A picture whose every cell holds one or two colours: flat areas, stripes and noise.
Image random_image(std::mt19937& rng, int width, int height) {
  // The width has to be a multiple of 8, because each pass of the inner loop writes a whole cell
  // of 8 pixels.
  Image image = test::flat_image(width, height, 0);
  std::uniform_int_distribution<int> colour(0, 15), kind(0, 3), bit(0, 1);
  std::uint8_t a = 0;
  std::uint8_t b = 0;
  for (int y = 0; y < height; ++y) {
    for (int x0 = 0; x0 < width; x0 += 8) {
      // A new colour pair is drawn for about one cell in four; otherwise the last pair carries on,
      // even into the next row, which gives the colour bytes runs to pack.
      if (kind(rng) == 0) {
        a = static_cast<std::uint8_t>(colour(rng));
        b = static_cast<std::uint8_t>(colour(rng));
      }
      const bool noisy = kind(rng) == 0;
      // Noise only mixes the left half, as the right half is b either way. No cell can get a third
      // colour, which encode_frame would refuse.
      for (int i = 0; i < 8; ++i) image.at(x0 + i, y) = noisy && bit(rng) ? b : (i < 4 ? a : b);
    }
  }
  return image;
}

// Runs of one byte as repeats, everything else as literals of up to 255.
Bytes greedy_pack(const Bytes& bytes) {
  Bytes out;
  Bytes literal;
  auto flush = [&] {
    // Without this, two runs in a row would put an empty literal, 0 0, between them.
    if (literal.empty()) return;
    out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(literal.size()));
    out.insert(out.end(), literal.begin(), literal.end());
    literal.clear();
  };
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t run = 1;
    while (i + run < bytes.size() && bytes[i + run] == bytes[i] && run < 255) ++run;
    // A run of two takes two bytes as a repeat and two inside a literal, so only three or more are
    // worth ending a literal for. For 4 9 9 9 5 this gives 0 1 4, 3 9, 0 1 5: 8 bytes, where
    // pack_stream needs 6.
    if (run >= 3) {
      // The pending literal holds bytes that come before the run, so it has to be written first.
      flush();
      out.push_back(static_cast<std::uint8_t>(run));
      out.push_back(bytes[i]);
      i += run;
    } else {
      literal.push_back(bytes[i++]);
      // The length of a literal is a single byte, so it is closed at 255.
      if (literal.size() == 255) flush();
    }
  }
  flush();
  return out;
}

// A frame made plainly: each cell's lower colour as A, streams packed greedily.
std::size_t greedy_frame_size(const Image& image) {
  // Cells are taken strip by strip, top to bottom within each strip, giving one pixel byte and one
  // colour byte per cell.
  Bytes pixels, colours;
  for (int x0 = 0; x0 < image.width; x0 += 8) {
    for (int y = 0; y < image.height; ++y) {
      int lo = 15, hi = 0;
      for (int i = 0; i < 8; ++i) {
        lo = std::min<int>(lo, image.at(x0 + i, y));
        hi = std::max<int>(hi, image.at(x0 + i, y));
      }
      std::uint8_t p = 0;
      // The leftmost pixel is the top bit, and a set bit means the higher colour. A cell 1 1 1 1 5
      // 5 5 5 gives 0x0F; a cell of one colour gives 0, so flat areas pack as runs.
      for (int i = 0; i < 8; ++i)
        p = static_cast<std::uint8_t>(p | (image.at(x0 + i, y) == hi && hi != lo ? 0x80 >> i : 0));
      pixels.push_back(p);
      colours.push_back(authoring::colour_byte(lo, hi));
    }
  }
  return 3 + greedy_pack(pixels).size() + 2 + greedy_pack(colours).size();
}

TEST(FrameEncoder, ColourBytesAreTheOnesTheDecoderSplits) {
  // The low three bits of the first colour fill bits 0-2 and those of the second bits 3-5; the top
  // bit of the second goes to bit 6 and that of the first to bit 7. So (7, 8) is 7 + 0x40 = 0x47,
  // and (8, 0) is 0x80.
  EXPECT_EQ(authoring::colour_byte(2, 3), 0x1A);
  EXPECT_EQ(authoring::colour_byte(8, 0), 0x80);
  EXPECT_EQ(authoring::colour_byte(7, 8), 0x47);
}

TEST(FrameEncoder, RandomFramesDecodeBackThroughTheEngine) {
  std::mt19937 rng(3);
  PictureReader reader;
  for (int file = 0; file < 6; ++file) {
    std::vector<Image> images;
    std::vector<Bytes> frames;
    std::uniform_int_distribution<int> strips(1, 40), units(1, 25);
    // The limit covers the index as well as the frames, so the count starts with the index.
    std::size_t total = FRAME_INDEX_BYTES;
    for (int n = 0; n < 12; ++n) {
      Image image = random_image(rng, 8 * strips(rng), 8 * units(rng));
      Bytes frame = authoring::encode_frame(image, "f.png");
      // Stops before the frame that would overflow the file, as build_picture_file would refuse
      // the whole set.
      if (total + frame.size() > authoring::PICTURE_FILE_LIMIT) break;
      total += frame.size();
      EXPECT_LE(frame.size(), greedy_frame_size(image));
      images.push_back(std::move(image));
      frames.push_back(std::move(frame));
    }
    reader.load(authoring::build_picture_file(frames, "image0.bin"));
    for (std::size_t n = 0; n < images.size(); ++n) {
      const Image back = reader.decoded(static_cast<int>(n) + 1);
      ASSERT_EQ(back.width, images[n].width);
      ASSERT_EQ(back.height, images[n].height);
      ASSERT_EQ(back.pixels, images[n].pixels) << "file " << file << " frame " << n + 1;
    }
  }
}

TEST(FrameEncoder, FlatAndFullScreenFramesDecodeBack) {
  PictureReader reader;
  std::mt19937 rng(9);
  // The smallest and the largest sizes allowed. All five share one file with no check of the
  // running total, so larger or noisier images added here could pass the file limit.
  const std::vector<Image> images = {test::flat_image(8, 8, 0), test::flat_image(8, 8, 15),
                                     test::flat_image(320, 200, 7), random_image(rng, 320, 200),
                                     random_image(rng, 320, 144)};
  std::vector<Bytes> frames;
  for (const Image& image : images) frames.push_back(authoring::encode_frame(image, "f.png"));
  reader.load(authoring::build_picture_file(frames, "image0.bin"));
  for (std::size_t n = 0; n < images.size(); ++n)
    EXPECT_EQ(reader.decoded(static_cast<int>(n) + 1).pixels, images[n].pixels);
}

TEST(StreamPacker, NeverLongerThanGreedyAndReadBackByTheEngine) {
  std::mt19937 rng(21);
  PictureReader reader;
  Engine& e = reader.fixture.engine;
  for (int round = 0; round < 300; ++round) {
    const std::size_t size = std::uniform_int_distribution<std::size_t>(1, 3000)(rng);
    // The ranges reach both extremes: an alphabet of 1 gives all zeros, and a run chance of 100
    // repeats the first byte throughout, since percent stops at 99.
    const int alphabet = std::uniform_int_distribution<int>(1, 256)(rng);
    const int run_chance = std::uniform_int_distribution<int>(0, 100)(rng);
    Bytes bytes(size);
    std::uniform_int_distribution<int> value(0, alphabet - 1), percent(0, 99);
    for (std::size_t i = 0; i < size; ++i) {
      bytes[i] = i > 0 && percent(rng) < run_chance ? bytes[i - 1] : static_cast<std::uint8_t>(value(rng));
    }
    const Bytes packed = authoring::pack_stream(bytes);
    ASSERT_LE(packed.size(), greedy_pack(bytes).size());
    // The stream goes straight to the start of the buffer, with no index or frame header, so the
    // reader below starts from zero.
    std::memcpy(e.game.picture_file_buffer, packed.data(), packed.size());
    // The reading position is carried in this object from call to call, so every round needs a new
    // one.
    PackedStream stream{0, 0};
    for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(next_packed_byte(e, stream), bytes[i]) << i;
  }
}

// Of packings that cost the same, the shortest repeat, then the shortest
// literal: the packing every built game has, so that it builds to the same bytes.
TEST(StreamPacker, TiesGoToTheShortestRepeatThenTheShortestLiteral) {
  const struct {
    Bytes bytes;
    Bytes packed;
  } cases[] = {
      {{1, 2}, {1, 1, 1, 2}},                 // two repeats, not the literal of two
      {{1, 2, 3}, {0, 3, 1, 2, 3}},           // a literal, shorter than three repeats
      {{4, 4, 9, 9}, {2, 4, 2, 9}},           // runs as repeats
      {{4, 9, 9, 9, 5}, {1, 4, 3, 9, 1, 5}},  // repeats of one, not literals around the run
      {Bytes(300, 6), {45, 6, 255, 6}},       // the shortest repeat that costs the least
  };
  // The 300 sixes need two repeats, as one holds at most 255. Any split costs 4 bytes, and the
  // shortest first repeat that leaves no more than 255 is 300 - 255 = 45.
  for (const auto& c : cases) EXPECT_EQ(authoring::pack_stream(c.bytes), c.packed) << c.bytes.size();
}

TEST(FrameEncoder, ACellWithThreeColoursIsNamedOrFitted) {
  Image image = test::flat_image(16, 8, 1);
  // Row 3 of the second cell now holds five pixels of 1, two of 2 and one of 5.
  image.at(9, 3) = 2;
  image.at(10, 3) = 2;
  image.at(12, 3) = 5;
  const std::string error = test::author_error([&] { authoring::encode_frame(image, "pictures/ship.png"); });
  EXPECT_NE(error.find("pictures/ship.png: cell x 8-15, y 3: the 8 x 1 cell has 3 colours"), std::string::npos)
      << error;

  // Changes the image in place, so the encode_frame call below accepts what it refused above.
  EXPECT_EQ(authoring::fit_cells(image), 1);
  // The two commonest colours stay; the third takes the commonest.
  EXPECT_EQ(image.at(9, 3), 2);
  EXPECT_EQ(image.at(12, 3), 1);
  PictureReader reader;
  reader.load(authoring::build_picture_file({authoring::encode_frame(image, "ship.png")}, "image0.bin"));
  EXPECT_EQ(reader.decoded(1).pixels, image.pixels);
}

// Each case breaks one rule in one dimension: 328 and 208 are multiples of 8, so they get past
// that check and meet the size limit.
TEST(FrameEncoder, SizesOutsideTheLimitsAreRefusedWithTheFigure) {
  const struct {
    int width, height;
    const char* says;
  } cases[] = {{12, 8, "multiples of 8, not 12 x 8"},
               {8, 20, "multiples of 8, not 8 x 20"},
               {328, 8, "at most 320 x 200 pixels, not 328 x 8"},
               {8, 208, "at most 320 x 200 pixels, not 8 x 208"}};
  for (const auto& c : cases) {
    const std::string error =
        test::author_error([&] { authoring::encode_frame(test::flat_image(c.width, c.height, 0), "a.png"); });
    EXPECT_TRUE(error.starts_with("a.png: size: ")) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(PictureFile, IndexAndFramesOverTheLimitAreRefusedWithTheFigure) {
  std::mt19937 rng(4);
  std::vector<Bytes> frames;
  for (int n = 0; n < 4; ++n) frames.push_back(authoring::encode_frame(random_image(rng, 320, 200), "f.png"));
  std::size_t total = FRAME_INDEX_BYTES;
  for (const Bytes& f : frames) total += f.size();
  // Makes sure the random frames really are too big together; otherwise build_picture_file would
  // have nothing to refuse.
  ASSERT_GT(total, 33000u);
  const std::string error = test::author_error([&] { authoring::build_picture_file(frames, "chapter0/story.toml"); });
  EXPECT_NE(error.find("index and frames take " + std::to_string(total) + " bytes; the limit is 33000"),
            std::string::npos)
      << error;
}

}  // namespace
}  // namespace vorn2
