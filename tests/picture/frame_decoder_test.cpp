/*
 * Tests decode_frame, next_packed_byte, frame_offset and select_colour_table on hand-made bytes. A
 * frame is a short header with its size, packed pixel bytes, two gap bytes and packed colour
 * bytes. The decoder writes picture_block with two pixels to a byte, one eight-pixel-wide strip
 * after another, each from top to bottom. The decoding tests put a frame into the file buffer,
 * decode it and compare the block, where a fill value marks bytes that were not written. The last
 * test covers frames and frame numbers that must be refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "picture/pictures.h"
#include "picture_fixture.h"

namespace vorn2 {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint32_t FRAME_DATA = FRAME_INDEX_BYTES;

// A frame: the uninterpreted byte, w, h, the pixel packets, two gap bytes, the colour packets.
Bytes frame(std::uint8_t w, std::uint8_t h, const Bytes& pixels, const Bytes& colours) {
  // Both sizes are stored less one: w counts strips of 8 pixels and h units of 8 rows, so 0, 0 is
  // an 8 x 8 frame.
  Bytes f{0x00, w, h};
  f.insert(f.end(), pixels.begin(), pixels.end());
  f.insert(f.end(), {0xEE, 0xEE});
  f.insert(f.end(), colours.begin(), colours.end());
  return f;
}

TEST(FrameDecoder, EightByEightFrameOfColourB) {
  test::PictureFixture fx;
  // The first repeat packet gives eight pixel bytes of FFh, 12h 34h is the gap, and the last
  // packet gives eight colour bytes. At two pixels to a byte, 8 x 8 pixels fill 32 bytes.
  fx.put(FRAME_DATA, {0x00, 0x00, 0x00, 0x08, 0xFF, 0x12, 0x34, 0x08, 0x1A});
  decode_frame(fx.engine, FRAME_DATA);
  EXPECT_EQ(fx.engine.picture.frame_width, 8);
  EXPECT_EQ(fx.engine.picture.frame_height, 8);
  EXPECT_EQ(fx.block_bytes_at(0, 32), Bytes(32, 0x33));
  EXPECT_EQ(fx.block_bytes_at(32, 1), Bytes{test::PictureFixture::BLOCK_FILL});
}

TEST(FrameDecoder, ColourBytesGiveColoursAAndB) {
  struct Case {
    // A takes its low three bits from bits 0 to 2 and its high bit from bit 7; B is bits 3 to 6.
    // So 47h, 0100 0111, gives A = 7 and B = 8, and 1Ah gives 2 and 3.
    std::uint8_t colour_byte, a, b;
  } cases[] = {{0x1A, 2, 3}, {0x80, 8, 0}, {0x47, 7, 8}, {0x00, 0, 0}, {0xFF, 15, 15}, {0x07, 7, 0}, {0x78, 0, 15}};
  for (const Case& c : cases) {
    test::PictureFixture fx;
    // Pixel byte 0Fh: four pixels of A, then four of B.
    fx.put(FRAME_DATA, frame(0, 0, {0x08, 0x0F}, {0x08, c.colour_byte}));
    decode_frame(fx.engine, FRAME_DATA);
    const auto aa = static_cast<std::uint8_t>(c.a << 4 | c.a);
    const auto bb = static_cast<std::uint8_t>(c.b << 4 | c.b);
    EXPECT_EQ(fx.block_bytes_at(0, 4), (Bytes{aa, aa, bb, bb})) << "colour byte " << int{c.colour_byte};
  }
}

TEST(FrameDecoder, PixelBitsPickAOrBLeftmostInTheHighNibble) {
  test::PictureFixture fx;
  // B4h is 1011 0100, in pairs 10, 11, 01, 00. With A = 2 and B = 3 these become 32h, 33h, 23h,
  // 22h.
  fx.put(FRAME_DATA, frame(0, 0, {0x08, 0xB4}, {0x08, 0x1A}));
  decode_frame(fx.engine, FRAME_DATA);
  EXPECT_EQ(fx.block_bytes_at(0, 4), (Bytes{0x32, 0x33, 0x23, 0x22}));
}

TEST(PackedStream, LiteralEmptyLiteralAndRepeatPackets) {
  test::PictureFixture fx;
  // A zero first byte marks a literal packet, with its count next; any other first byte is a
  // repeat count, with the value next. The packets here start at offsets 100, 105, 107 and 109.
  fx.put(100, {0x00, 0x03, 0x11, 0x22, 0x33, 0x00, 0x00, 0x05, 0x7E, 0x01, 0x99});
  PackedStream stream{100, 0};
  Bytes got;
  for (int i = 0; i < 3; ++i) got.push_back(next_packed_byte(fx.engine, stream));
  EXPECT_EQ(got, (Bytes{0x11, 0x22, 0x33}));
  // A packet is left only when a byte beyond it is asked for.
  EXPECT_EQ(stream.place, 100u);
  EXPECT_EQ(stream.taken, 3u);
  got.clear();
  for (int i = 0; i < 6; ++i) got.push_back(next_packed_byte(fx.engine, stream));
  EXPECT_EQ(got, (Bytes{0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x99}));
  EXPECT_EQ(stream.place, 109u);
}

TEST(FrameDecoder, StripsLandOneAfterAnother) {
  test::PictureFixture fx;
  Bytes literal{0x00, 16};
  // The sixteen bytes 00h, 11h and so on to FFh all differ, so a row in the wrong place shows.
  for (std::uint8_t i = 0; i < 16; ++i) literal.push_back(static_cast<std::uint8_t>(i * 0x11));
  fx.put(FRAME_DATA, frame(1, 0, literal, {0x10, 0x1A}));
  decode_frame(fx.engine, FRAME_DATA);
  EXPECT_EQ(fx.engine.picture.frame_width, 16);
  EXPECT_EQ(fx.engine.picture.frame_height, 8);
  // Row r of strip s is pixel byte 8s + r, at offset 32s + 4r.
  for (int s = 0; s < 2; ++s) {
    for (int r = 0; r < 8; ++r) {
      const std::uint8_t bits = literal[2 + 8 * s + r];
      Bytes row;
      for (int k = 0; k < 4; ++k) {
        // Two pixel bits make one output byte, the left pixel in the high nibble; a set bit picks
        // B = 3, a clear one A = 2.
        const int code = (bits >> (6 - 2 * k)) & 3;
        const std::uint8_t left = code & 2 ? 3 : 2, right = code & 1 ? 3 : 2;
        row.push_back(static_cast<std::uint8_t>(left << 4 | right));
      }
      EXPECT_EQ(fx.block_bytes_at(32 * s + 4 * r, 4), row) << "strip " << s << " row " << r;
    }
  }
  EXPECT_EQ(fx.block_bytes_at(64, 1), Bytes{test::PictureFixture::BLOCK_FILL});
}

TEST(FrameDecoder, RepeatRunCrossesTheStripBoundary) {
  test::PictureFixture fx;
  // Rows 4..7 of strip 0 and rows 0..3 of strip 1 come from one repeat packet.
  fx.put(FRAME_DATA, frame(1, 0, {0x04, 0x00, 0x08, 0xFF, 0x04, 0x00}, {0x0C, 0x1A, 0x04, 0x80}));
  decode_frame(fx.engine, FRAME_DATA);
  Bytes expected;
  for (int i = 0; i < 4; ++i) expected.insert(expected.end(), 4, 0x22);
  for (int i = 0; i < 8; ++i) expected.insert(expected.end(), 4, 0x33);
  for (int i = 0; i < 4; ++i) expected.insert(expected.end(), 4, 0x88);
  EXPECT_EQ(fx.block_bytes_at(0, 64), expected);
}

TEST(FrameDecoder, EmptyLiteralsInsideThePixelStreamArePassedOver) {
  test::PictureFixture fx;
  // The empty packets stand before the first run and between the runs, and must not count towards
  // the eight pixel bytes.
  fx.put(FRAME_DATA, frame(0, 0, {0x00, 0x00, 0x04, 0xFF, 0x00, 0x00, 0x04, 0x00}, {0x08, 0x1A}));
  decode_frame(fx.engine, FRAME_DATA);
  Bytes expected(16, 0x33);
  expected.insert(expected.end(), 16, 0x22);
  EXPECT_EQ(fx.block_bytes_at(0, 32), expected);
}

TEST(FrameDecoder, AnEmptyLiteralRightAfterThePixelStreamIsTheGap) {
  test::PictureFixture fx;
  // The walk stops at exactly 0, so 00h 00h is taken as the two gap bytes.
  fx.put(FRAME_DATA, {0x00, 0x00, 0x00, 0x08, 0xFF, 0x00, 0x00, 0x08, 0x1A});
  decode_frame(fx.engine, FRAME_DATA);
  EXPECT_EQ(fx.block_bytes_at(0, 32), Bytes(32, 0x33));
}

TEST(FrameDecoder, PairTableIsKeptAcrossDecodesUntilTheColourByteChanges) {
  test::PictureFixture fx;
  fx.put(FRAME_DATA, frame(0, 0, {0x08, 0x0F}, {0x08, 0x1A}));
  decode_frame(fx.engine, FRAME_DATA);
  EXPECT_EQ(fx.engine.picture.pixel_pairs_colour, 0x1A);
  // The table is indexed by two pixel bits: 00 gives AA, 01 AB, 10 BA and 11 BB.
  EXPECT_EQ(fx.engine.picture.pixel_pairs, (std::array<std::uint8_t, 4>{0x22, 0x23, 0x32, 0x33}));
  // A next decode starting with the same colour byte uses the table as it stands.
  fx.engine.picture.pixel_pairs = {0x01, 0x02, 0x03, 0x04};
  decode_frame(fx.engine, FRAME_DATA);
  // 0Fh splits into 00, 00, 11, 11, so entries 0 and 3 of the planted table appear.
  EXPECT_EQ(fx.block_bytes_at(0, 4), (Bytes{0x01, 0x01, 0x04, 0x04}));
  // A different colour byte rebuilds it.
  fx.put(FRAME_DATA, frame(0, 0, {0x08, 0x0F}, {0x08, 0x80}));
  decode_frame(fx.engine, FRAME_DATA);
  EXPECT_EQ(fx.block_bytes_at(0, 4), (Bytes{0x88, 0x88, 0x00, 0x00}));
  EXPECT_EQ(fx.engine.picture.pixel_pairs_colour, 0x80);
}

TEST(FrameLookup, FrameNStartsAtFrameDataPlusEntryNMinus1) {
  test::PictureFixture fx;
  fx.put(0, {0x00, 0x00, 0x12, 0x34});
  // Entry 127 is the last one that can be looked up and belongs to frame 128.
  fx.put(2 * 127, {0x7F, 0x00});
  EXPECT_EQ(frame_offset(fx.engine, 1), FRAME_DATA);
  EXPECT_EQ(frame_offset(fx.engine, 2), FRAME_DATA + 0x1234);  // the presentation panel
  EXPECT_EQ(frame_offset(fx.engine, 128), FRAME_DATA + 0x7F00);
  // The panel frame decodes from there.
  fx.put(FRAME_DATA + 0x1234, frame(0, 0, {0x08, 0xFF}, {0x08, 0x47}));
  decode_frame(fx.engine, frame_offset(fx.engine, 2));
  EXPECT_EQ(fx.block_bytes_at(0, 32), Bytes(32, 0x88));
}

TEST(ColourTable, ZeroForChapters1And3And6OneForTheOthers) {
  test::PictureFixture fx;
  const int expected[] = {1, 0, 1, 0, 1, 1, 0};
  for (int chapter = 0; chapter <= 6; ++chapter) {
    fx.engine.game.chapter = static_cast<std::int16_t>(chapter);
    select_colour_table(fx.engine);
    EXPECT_EQ(fx.engine.display.colour_table_select, expected[chapter]) << "chapter " << chapter;
  }
}

TEST(FrameDecoder, TheLargestFrameFillsTheSmallestBlockExactly) {
  // 2048 paragraphs are 32768 bytes; 320 x 200 pixels at two to a byte need 32000.
  test::PictureFixture fx(2048);
  // 40 strips x 200 rows: 8000 cells in 32 repeat packets of 250.
  Bytes pixels, colours;
  for (int i = 0; i < 32; ++i) pixels.insert(pixels.end(), {250, 0xF0});
  for (int i = 0; i < 32; ++i) colours.insert(colours.end(), {250, 0x47});
  fx.put(FRAME_DATA, frame(39, 24, pixels, colours));
  decode_frame(fx.engine, FRAME_DATA);
  EXPECT_EQ(fx.engine.picture.frame_width, 320);
  EXPECT_EQ(fx.engine.picture.frame_height, 200);
  Bytes expected;
  // F0h picks B for four pixels and then A, and 47h makes these 8 and 7.
  for (int i = 0; i < 8000; ++i) expected.insert(expected.end(), {0x88, 0x88, 0x77, 0x77});
  EXPECT_EQ(fx.block_bytes_at(0, 32000), expected);
  EXPECT_TRUE(fx.guard_untouched());
}

TEST(FrameDecoder, AFrameEndingAtTheLastByteOfTheBufferDecodes) {
  test::PictureFixture fx;
  // The frame is 25 bytes long and both streams are literals, so the final colour byte 1Ah is the
  // last byte of the buffer. A limit check one byte too strict would reject it.
  const Bytes f = frame(0, 0, {0x00, 0x08, 1, 2, 3, 4, 5, 6, 7, 8}, {0x00, 0x08, 1, 2, 3, 4, 5, 6, 7, 0x1A});
  const auto at = static_cast<std::uint32_t>(PICTURE_FILE_BUFFER_SIZE - f.size());
  fx.put(at, f);
  decode_frame(fx.engine, at);
  EXPECT_EQ(fx.engine.picture.frame_height, 8);
  // Row 7 has pixel byte 08h: only the fifth pixel is B, hence 32h in the third byte.
  EXPECT_EQ(fx.block_bytes_at(28, 4), (Bytes{0x22, 0x22, 0x32, 0x22}));
}

// Every frame that breaks a limit is rejected: nothing is drawn (width and
// height 0), picture_block keeps its bytes, and nothing outside the buffers is
// read (the sanitizer build checks the reads) or written.
TEST(FrameDecoder, FramesBreakingTheLimitsAreRejected) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::uint32_t at;
    // One case overrides this with 1024 paragraphs, 16384 bytes, against the 32000 that its 320 x
    // 200 frame needs.
    std::uint16_t block_paragraphs = 4000;
  };
  const auto end = static_cast<std::uint32_t>(PICTURE_FILE_BUFFER_SIZE);
  Bytes wide_pixels, wide_colours;
  for (int i = 0; i < 41; ++i) wide_pixels.insert(wide_pixels.end(), {8, 0xFF});
  wide_colours = wide_pixels;
  Bytes tall_pixels{0xFF, 0, 0xFF, 0, 10, 0};  // 520 rows of one strip
  // Where `at` is `end` less a number, the bytes finish flush with the buffer, so the next byte
  // the decoder wants lies outside it.
  const Case cases[] = {
      {"41 strips wide", frame(40, 0, wide_pixels, wide_colours), FRAME_DATA},
      {"208 rows high", frame(0, 25, tall_pixels, tall_pixels), FRAME_DATA},
      {"larger than a 2048-paragraph block", frame(39, 24, {0}, {0}), FRAME_DATA, 1024},
      {"pixel packets overshoot the count", frame(0, 0, {0x09, 0xFF}, {0x08, 0x1A}), FRAME_DATA},
      {"pixel packets overshoot after a literal", frame(0, 0, {0x00, 0x05, 1, 2, 3, 4, 5, 0x04, 0xFF}, {0x08, 0x1A}),
       FRAME_DATA},
      {"pixel stream short of the count runs past the buffer", {0x00, 0x00, 0x00, 0x04, 0xFF}, end - 5},
      {"pixel literal runs past the buffer", {0x00, 0x00, 0x00, 0x00, 0x08, 1, 2}, end - 7},
      {"header at the end of the buffer", {0x00, 0x00}, end - 2},
      {"colour stream past the buffer", {0x00, 0x00, 0x00, 0x08, 0xFF, 0x00}, end - 6},
      {"colour stream short of the count", {0x00, 0x00, 0x00, 0x08, 0xFF, 0xEE, 0xEE, 0x04, 0x1A}, end - 9},
      {"colour literal runs past the buffer", {0x00, 0x00, 0x00, 0x08, 0xFF, 0xEE, 0xEE, 0x00, 0x08, 1}, end - 10},
      {"index entry FFFFh beyond frame_data", {}, FRAME_DATA + 0xFFFF},
      {"frame number 0", {}, end},
  };
  for (const Case& c : cases) {
    test::PictureFixture fx(c.block_paragraphs);
    // Leftovers of an earlier frame, and the end of the buffer filled with
    // packets that would run on.
    fx.engine.picture.frame_width = 64;
    fx.engine.picture.frame_height = 64;
    std::fill(fx.file_buffer.begin() + FRAME_DATA, fx.file_buffer.end(), 0x01);
    // The cases that start at or past the end have no bytes to put; offset 0 keeps the iterator
    // inside the buffer.
    fx.put(c.at < end ? c.at : 0, c.bytes);
    decode_frame(fx.engine, c.at);
    EXPECT_EQ(fx.engine.picture.frame_width, 0) << c.what;
    EXPECT_EQ(fx.engine.picture.frame_height, 0) << c.what;
    EXPECT_TRUE(fx.block_untouched()) << c.what;
    EXPECT_TRUE(fx.guard_untouched()) << c.what;
  }
  test::PictureFixture fx;
  // Numbers outside 1 to 128 give the buffer size itself, an offset that decode_frame refuses, as
  // the "frame number 0" case shows.
  EXPECT_EQ(frame_offset(fx.engine, 0), end);
  EXPECT_EQ(frame_offset(fx.engine, 129), end);
}

}  // namespace
}  // namespace vorn2
