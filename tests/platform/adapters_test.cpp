/*
 * Checks the display cards through the interface they share: where the memory window lies, what a
 * mode set leaves behind, which pixels a render lights and when the change count moves. A test
 * drives a card as a program would, with memory writes and port writes, then compares the rendered
 * RGB bytes or the memory dump with values worked out by hand. Cards are built directly where one
 * card is the subject, and through a configured Machine where the window, the equipment byte or
 * the port routing matters. The Hercules card gets its picture from register writes, the others
 * from a mode number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/adapters/cga_adapter.h"
#include "platform/adapters/hercules_adapter.h"
#include "platform/adapters/palette.h"
#include "platform/adapters/pc1512_adapter.h"
#include "platform/adapters/tandy_adapter.h"
#include "platform/bios.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/ports.h"

namespace vorn2 {
namespace {

using Colour = std::array<std::uint8_t, 3>;

// Rows are stored top to bottom, three bytes a pixel with no padding, so in a 640-wide image pixel
// (9, 0) starts at byte 27 and pixel (0, 1) at byte 1920. Nothing checks the range: x and y must
// lie inside the image.
Colour pixel(const RgbImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
  return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

// The index is not checked, so n must be a valid palette entry. The conversion to an array lets
// gtest compare whole pixels with one ==.
Colour standard(int n) {
  const Rgb c = STANDARD_PALETTE[static_cast<std::size_t>(n)];
  return {c.r, c.g, c.b};
}

constexpr Colour BLACK{0, 0, 0};
constexpr Colour WHITE{0xFF, 0xFF, 0xFF};

// An image with no bytes also counts as black, so this proves nothing about the picture's size.
bool all_black(const RgbImage& image) {
  for (std::uint8_t v : image.rgb) {
    if (v != 0) return false;
  }
  return true;
}

// The position in the array is the CRTC register number. Register 1 holds 0x2D, which is 45 units
// of 16 pixels, the 720 pixels of the graphics picture.
constexpr std::array<std::uint8_t, 12> GRAPHICS_CRTC{0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                                     0x58, 0x58, 0x02, 0x03, 0x00, 0x00};
// Registers 1, 6 and 9 describe the text picture: 0x50 is 80 columns, 0x19 is 25 rows, and 0x0D is
// the last scan line of a 14-line character. 25 * 14 gives the height of 350 that the text test
// expects.
constexpr std::array<std::uint8_t, 12> TEXT_CRTC{0x61, 0x50, 0x52, 0x0F, 0x19, 0x06,
                                                 0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C};

// Port 0x3B4 selects the register that the next write to 0x3B5 fills, so the two writes must stay
// paired. The mode control goes last, so that the bit that turns the display on arrives after the
// twelve registers hold their values. Nothing here touches the card's memory, which lets tests
// write their pixels beforehand.
void program_hercules(HerculesAdapter& a, std::uint8_t configuration, std::uint8_t mode_control,
                      const std::array<std::uint8_t, 12>& crtc) {
  a.port_out(0x3BF, configuration);
  for (std::size_t i = 0; i < crtc.size(); ++i) {
    a.port_out(0x3B4, static_cast<std::uint8_t>(i));
    a.port_out(0x3B5, crtc[i]);
  }
  a.port_out(0x3B8, mode_control);
}

// The card's graphics mode, as its driver sets it.
void enter_graphics_mode(Adapter& a, VideoCard card) {
  switch (card) {
    case VideoCard::Ega: a.set_mode(0x0E); break;
    case VideoCard::Cga:
    case VideoCard::Pc1512: a.set_mode(0x06); break;
    case VideoCard::Tandy: a.set_mode(0x09); break;
    // This card is set up through registers, which needs the concrete type. The cast to a
    // reference throws std::bad_cast if the adapter is not the one that the enum value names.
    case VideoCard::Hercules: program_hercules(dynamic_cast<HerculesAdapter&>(a), 0x01, 0x0A, GRAPHICS_CRTC); break;
  }
}

// The dump size and the window size are separate facts. The CGA has 16384 bytes behind a window of
// 0x8000, while the EGA has four planes of 65536 bytes behind a single window of 0x10000.
TEST(Adapters, EachCardHasItsWindowDumpAndPicture) {
  const struct {
    VideoCard card;
    std::uint32_t base, window;
    std::size_t vram;
    int width, height;
    // Width of a pixel divided by its height, chosen so that the picture comes out 4:3. For
    // 640x200, 640 * 5/12 is 266.7, and 266.7 / 200 is 4/3; for 720x348, 720 * 29/45 is 464, and
    // 464 / 348 is 4/3.
    double aspect;
    std::uint8_t initial_video_mode;  // equipment bits 4 and 5
  } cases[] = {
      {VideoCard::Ega, 0xA0000, 0x10000, 4 * 65536, 640, 200, 5.0 / 12.0, 0x20},
      {VideoCard::Cga, 0xB8000, 0x8000, 16384, 640, 200, 5.0 / 12.0, 0x20},
      {VideoCard::Pc1512, 0xB8000, 0x8000, 4 * 16384, 640, 200, 5.0 / 12.0, 0x20},
      {VideoCard::Tandy, 0xB8000, 0x8000, 32768, 320, 200, 5.0 / 6.0, 0x20},
      {VideoCard::Hercules, 0xB0000, 0x10000, 65536, 720, 348, 29.0 / 45.0, 0x30},
  };
  for (const auto& c : cases) {
    MachineConfig config;
    config.video_card = c.card;
    Machine m(config);
    ASSERT_TRUE(m.video);
    Adapter& a = *m.video;
    const int card = static_cast<int>(c.card);
    EXPECT_EQ(a.window_base(), c.base) << card;
    EXPECT_EQ(a.window_size(), c.window) << card;
    EXPECT_EQ(a.vram().size(), c.vram) << card;
    enter_graphics_mode(a, c.card);
    const RgbImage image = a.render();
    EXPECT_EQ(image.width, c.width) << card;
    EXPECT_EQ(image.height, c.height) << card;
    EXPECT_DOUBLE_EQ(image.pixel_aspect, c.aspect) << card;
    EXPECT_EQ(image.rgb.size(), static_cast<std::size_t>(c.width) * c.height * 3) << card;
    // The mask keeps the two initial video mode bits: 0x20 stands for 80-column colour and 0x30
    // for monochrome, which is why the Hercules row differs.
    EXPECT_EQ(bios_read_equipment_byte(m) & 0x30, c.initial_video_mode) << card;
  }
}

// A mode number that belongs to another card must return false: 0x0E is the EGA's, 0x09 the
// Tandy's and 0x06 the CGA's and PC1512's. The Hercules refuses even 0x07, the BIOS number for
// monochrome text.
TEST(Adapters, EachCardRefusesTheOthersModes) {
  CgaAdapter cga;
  Pc1512Adapter pc1512;
  TandyAdapter tandy;
  HerculesAdapter hercules(Phosphor::Amber);
  EXPECT_FALSE(cga.set_mode(0x0E));
  EXPECT_FALSE(cga.set_mode(0x09));
  EXPECT_FALSE(pc1512.set_mode(0x0E));
  EXPECT_FALSE(tandy.set_mode(0x06));
  EXPECT_FALSE(hercules.set_mode(0x07));
}

// The three colour cards' BIOS modes: a text mode leaves a space in attribute
// 07h in each of the 2000 cells (in every plane of the PC1512) and nothing
// beyond them; the graphics mode clears all of it. Reads see the memory
// repeat through the window where it is smaller.
TEST(Adapters, ColourCardModeSetsClearTheMemoryAndTextModesLeaveBlankCells) {
  CgaAdapter cga;
  Pc1512Adapter pc1512;
  TandyAdapter tandy;
  const struct {
    Adapter& card;
    std::uint8_t graphics;
    // Size of one plane. Dividing the dump's size by it gives the number of planes to check: four
    // for the PC1512 (65536 / 0x4000), one for the other two.
    std::size_t plane_bytes;
  } cases[] = {{cga, 0x06, 0x4000}, {pc1512, 0x06, 0x4000}, {tandy, 0x09, 0x8000}};
  for (const auto& c : cases) {
    // The marks sit on both sides of the text page's end: 2000 cells of two bytes fill offsets 0
    // to 3999, so 4000 is the first byte that must come back as zero and not as a space.
    c.card.write(0, 0xAA);
    c.card.write(4000, 0xAA);
    ASSERT_TRUE(c.card.set_mode(0x03)) << int{c.graphics};
    const std::vector<std::uint8_t> text = c.card.vram();
    for (std::size_t plane = 0; plane < text.size() / c.plane_bytes; ++plane) {
      const std::uint8_t* p = text.data() + plane * c.plane_bytes;
      EXPECT_EQ(p[0], 0x20) << plane;
      EXPECT_EQ(p[1], 0x07) << plane;
      EXPECT_EQ(p[3998], 0x20) << plane;
      EXPECT_EQ(p[3999], 0x07) << plane;
      EXPECT_EQ(p[4000], 0x00) << plane;
    }
    // For the 16 KB cards this reads offset 0x4001, which must repeat the attribute at offset 1.
    // For the Tandy, 0x8000 % 0x8000 is 0, so it is a plain read of offset 1.
    EXPECT_EQ(c.card.read(static_cast<std::uint32_t>(c.plane_bytes % c.card.window_size()) + 1), 0x07);
    ASSERT_TRUE(c.card.set_mode(c.graphics));
    const std::vector<std::uint8_t> graphics = c.card.vram();
    EXPECT_EQ(std::count(graphics.begin(), graphics.end(), 0), static_cast<std::ptrdiff_t>(graphics.size()));
  }
}

TEST(CgaAdapter, ShowsLitBitsWhiteOnBlackFromTwoBanks) {
  CgaAdapter a;
  ASSERT_TRUE(a.set_mode(0x06));
  // The bank at 0x2000 holds the odd rows, 80 bytes each, so its row 3 is display row 2 * 3 + 1 =
  // 7. Byte 2 covers pixels 16 to 23 with the highest bit on the left, and 0x81 lights the two
  // ends.
  a.write(0x2000 + 80 * 3 + 2, 0x81);  // row 7, display pixels 16 and 23
  a.write(0x4000 + 1, 0x40);           // the window repeats the 16 KB: row 0, pixel 9
  const RgbImage image = a.render();
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool lit = (y == 7 && (x == 16 || x == 23)) || (y == 0 && x == 9);
      ASSERT_EQ(pixel(image, x, y), lit ? WHITE : BLACK) << x << "," << y;
    }
  }
  EXPECT_EQ(a.read(1), 0x40);
  const std::uint8_t block[] = {1, 2, 3, 4};
  // With 16 KB of memory, offsets 0x7FFE and 0x7FFF fold to 0x3FFE and 0x3FFF, and the next two
  // bytes land on 0 and 1.
  a.write_block(0x7FFE, block, 4);  // the end of the window and its start: the memory repeats
  EXPECT_EQ(a.memory()[0x3FFE], 1);
  EXPECT_EQ(a.memory()[0x3FFF], 2);
  EXPECT_EQ(a.memory()[0], 3);
  EXPECT_EQ(a.memory()[1], 4);
  ASSERT_TRUE(a.set_mode(0x03));
  EXPECT_TRUE(all_black(a.render()));
  EXPECT_EQ(a.vram()[0], 0x20);
  EXPECT_EQ(a.vram()[1], 0x07);
}

TEST(Pc1512Adapter, PlaneRegistersChooseWhereWritesGoAndWhatReadsReturn) {
  Pc1512Adapter a;
  ASSERT_TRUE(a.set_mode(0x06));
  EXPECT_EQ(a.write_mask(), 0x0F);
  // The mode set left all four planes writable, so this fills each of them with 0xFF. The masked
  // write below then changes planes 0 and 2 and must leave 0xFF in planes 1 and 3.
  a.write(10, 0xFF);
  a.port_out(0x3DD, 0x05);  // planes 0 and 2
  a.write(10, 0x0F);
  for (int p = 0; p < 4; ++p) {
    a.port_out(0x3DE, static_cast<std::uint8_t>(p));
    EXPECT_EQ(a.read(10), p % 2 == 0 ? 0x0F : 0xFF) << p;
    EXPECT_EQ(a.vram()[16384 * static_cast<std::size_t>(p) + 10], p % 2 == 0 ? 0x0F : 0xFF) << p;
  }
  const std::uint8_t block[] = {7, 8, 9};
  a.port_out(0x3DD, 0x08);
  // The block starts on the last byte of the plane, so 7 lands at 0x3FFF, 8 at 0 and 9 at 1. Mask
  // 0x08 admits plane 3 alone, and the others keep the zeros from the mode set.
  a.write_block(0x3FFF, block, 3);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(a.plane(p)[0x3FFF], p == 3 ? 7 : 0) << p;
    EXPECT_EQ(a.plane(p)[1], p == 3 ? 9 : 0) << p;
  }
}

TEST(Pc1512Adapter, TheColourSelectChoosesThePlanesShownAndTheModeControlBlanks) {
  Pc1512Adapter a;
  ASSERT_TRUE(a.set_mode(0x06));
  a.port_out(0x3DD, 0x0F);
  a.write(0x2000, 0x80);  // row 1, pixel 0: colour 15
  a.port_out(0x3DD, 0x09);
  a.write(0, 0x80);  // row 0, pixel 0: colour 9
  // Mask 0x07 hides plane 3 at display time without changing memory: colour 15 shows as 15 & 7 =
  // 7, and colour 9 as 9 & 7 = 1. Writing 0x0F below brings both back.
  EXPECT_EQ(a.colour_select(), 0x07) << "the mode set hides the intensity plane";
  EXPECT_EQ(pixel(a.render(), 0, 1), standard(7));
  EXPECT_EQ(pixel(a.render(), 0, 0), standard(1));
  a.port_out(0x3D9, 0x0F);
  EXPECT_EQ(pixel(a.render(), 0, 1), standard(15));
  EXPECT_EQ(pixel(a.render(), 0, 0), standard(9));
  EXPECT_EQ(pixel(a.render(), 1, 0), BLACK);
  // 0x13 and 0x1B differ in bit 3 alone, which turns the display on. Pixels return with the second
  // write, so blanking must not clear the memory.
  a.port_out(0x3D8, 0x13);
  EXPECT_TRUE(all_black(a.render()));
  a.port_out(0x3D8, 0x1B);
  EXPECT_EQ(pixel(a.render(), 0, 1), standard(15));
}

TEST(TandyAdapter, ShowsTwoPixelsAByteFromFourBanks) {
  TandyAdapter a;
  ASSERT_TRUE(a.set_mode(0x09));
  // Rows are dealt out to four banks, 160 bytes a row. The bank at 0x6000 holds rows 3, 7, 11 and
  // so on, so its row 2 is 4 * 2 + 3 = 11. Byte 3 holds pixels 6 and 7, the high half first: 4,
  // then 0xC, which is 12.
  a.write(0x6000 + 160 * 2 + 3, 0x4C);  // row 11, pixels 6 and 7
  const RgbImage image = a.render();
  EXPECT_EQ(pixel(image, 6, 11), standard(4));
  EXPECT_EQ(pixel(image, 7, 11), standard(12));
  EXPECT_EQ(pixel(image, 8, 11), BLACK);
  EXPECT_EQ(pixel(image, 6, 10), BLACK);
  ASSERT_TRUE(a.set_mode(0x03));
  EXPECT_TRUE(all_black(a.render()));
}

TEST(HerculesAdapter, ShowsGraphicsOnlyForTheGraphicsRegisters) {
  HerculesAdapter a(Phosphor::Green);
  a.write(0x2000 + 90 * 10 + 5, 0x80);  // line 41, pixel 40
  a.write(0x8000 + 1, 0x01);            // page 1: line 0, pixel 15
  const Colour green = pixel(
      [&] {
        program_hercules(a, 0x01, 0x0A, GRAPHICS_CRTC);
        return a.render();
      }(),
      40, 41);
  EXPECT_EQ(green, (Colour{0x33, 0xFF, 0x33}));
  EXPECT_EQ(pixel(a.render(), 15, 0), BLACK);

  // Configuration bit 1 permits the second page, and mode control bit 7 selects it.
  program_hercules(a, 0x03, 0x8A, GRAPHICS_CRTC);  // page 1 allowed and shown
  EXPECT_EQ(pixel(a.render(), 15, 0), green);
  EXPECT_EQ(pixel(a.render(), 40, 41), BLACK);

  // Each row breaks one condition for a graphics picture: the display bit is off (0x02), graphics
  // is not permitted (configuration 0x00), or one CRTC value is off by its lowest bit. Register 11
  // is the last one, which shows that the comparison reaches the end of the table.
  const struct {
    std::uint8_t configuration, mode_control;
    int wrong_register;  // -1: none
  } dark[] = {{0x01, 0x02, -1}, {0x00, 0x0A, -1}, {0x01, 0x0A, 6}, {0x01, 0x0A, 11}};
  for (const auto& c : dark) {
    auto crtc = GRAPHICS_CRTC;
    if (c.wrong_register >= 0) crtc[static_cast<std::size_t>(c.wrong_register)] ^= 1;
    program_hercules(a, c.configuration, c.mode_control, crtc);
    EXPECT_TRUE(all_black(a.render())) << int{c.configuration} << " " << c.wrong_register;
  }
}

TEST(HerculesAdapter, ThePlayerChoosesThePhosphor) {
  const struct {
    Phosphor phosphor;
    Colour lit;
  } cases[] = {{Phosphor::Amber, {0xFF, 0xB0, 0x00}},
               {Phosphor::Green, {0x33, 0xFF, 0x33}},
               {Phosphor::White, {0xF0, 0xF0, 0xF0}}};
  for (const auto& c : cases) {
    HerculesAdapter a(c.phosphor);
    a.write(0, 0x80);
    program_hercules(a, 0x01, 0x0A, GRAPHICS_CRTC);
    EXPECT_EQ(pixel(a.render(), 0, 0), c.lit) << static_cast<int>(c.phosphor);
  }
  MachineConfig config;
  config.video_card = VideoCard::Hercules;
  // The default is a property of the configuration, so no machine is needed to check it.
  EXPECT_EQ(config.phosphor, Phosphor::Amber);
}

TEST(HerculesAdapter, TextShowsBlanksAsBlackAndOtherCharactersAsBlocks) {
  HerculesAdapter a(Phosphor::Amber);
  // Register writes do not blank the memory as a BIOS text mode set does, so the test lays down
  // the 2000 spaces itself.
  for (std::uint32_t cell = 0; cell < 2000; ++cell) {
    a.write(2 * cell, 0x20);
    a.write(2 * cell + 1, 0x07);
  }
  // 0x28 is the display bit 0x08 plus 0x20, with the graphics bit 0x02 clear. The end of the test
  // sends 0x20 alone, which must go dark with the characters still in memory.
  program_hercules(a, 0x01, 0x28, TEXT_CRTC);
  ASSERT_TRUE(a.text_shown());
  RgbImage image = a.render();
  EXPECT_EQ(image.width, 720);
  EXPECT_EQ(image.height, 350);
  EXPECT_TRUE(all_black(image));

  // A cell takes two bytes, character then attribute, so row 2, column 3 is at 2 * 163 = 326. Its
  // attribute is still the 0x07 laid down above.
  a.write(2 * (80 * 2 + 3), 'A');  // row 2, column 3, normal
  a.write(2 * (80 * 4 + 0), 'B');  // row 4, column 0, bright
  a.write(2 * (80 * 4 + 0) + 1, 0x0F);
  a.write(2 * (80 * 5 + 0), 'C');  // invisible attribute
  a.write(2 * (80 * 5 + 0) + 1, 0x00);
  image = a.render();
  // Cells are 9 by 14 pixels, so column 3 starts at x = 27 and row 2 at y = 28. Adding 4 and 6
  // samples near the middle, inside the block; rows 4 and 5 start at y = 56 and 70.
  const Colour normal = pixel(image, 27 + 4, 28 + 6);
  EXPECT_NE(normal, BLACK);
  EXPECT_EQ(pixel(image, 4, 56 + 6), (Colour{0xFF, 0xB0, 0x00}));
  EXPECT_NE(normal, pixel(image, 4, 56 + 6));
  EXPECT_EQ(pixel(image, 4, 70 + 6), BLACK);
  EXPECT_EQ(pixel(image, 27, 28), BLACK) << "the cell's edge stays dark";
  program_hercules(a, 0x01, 0x20, TEXT_CRTC);
  EXPECT_TRUE(all_black(a.render())) << "display off";
}

}  // namespace
}  // namespace vorn2

namespace vorn2 {
namespace {

// A host renders again only when the count moved: every way the program can
// alter what the monitor shows moves it, and looking at the card does not.
TEST(Adapters, CountTheChangesToMemoryRegistersAndModeButNotTheLooks) {
  for (const VideoCard card :
       {VideoCard::Ega, VideoCard::Cga, VideoCard::Pc1512, VideoCard::Tandy, VideoCard::Hercules}) {
    MachineConfig config;
    config.video_card = card;
    Machine m(config);
    Adapter& a = *m.video;
    // Real-mode segments count in units of 16 bytes, so a base of 0xB8000 becomes segment 0xB800.
    const auto segment = static_cast<std::uint16_t>(a.window_base() >> 4);
    const std::vector<std::uint16_t> ports = a.ports();
    std::uint64_t seen = a.changes();
    // Each call also takes the current count as the new baseline, so it answers for what happened
    // since the previous call. Calling it twice after one action would give false the second time.
    const auto moved = [&] {
      const bool changed = a.changes() != seen;
      seen = a.changes();
      return changed;
    };
    memory_read8(m, segment, 0x10);
    for (const std::uint16_t port : ports) port_in(m, port);
    a.render();
    a.vram();
    EXPECT_FALSE(moved()) << static_cast<int>(card);
    memory_write8(m, segment, 0x10, 0x55);
    EXPECT_TRUE(moved()) << static_cast<int>(card);
    const std::uint8_t block[4] = {1, 2, 3, 4};
    memory_copy_in(m, segment, 0x20, block, sizeof block);
    EXPECT_TRUE(moved()) << static_cast<int>(card);
    a.set_mode(0x03);
    EXPECT_TRUE(moved()) << static_cast<int>(card);
    // The check follows every single write, so a port whose write is not counted is named in the
    // failure message and cannot hide behind another.
    for (const std::uint16_t port : ports) {
      port_out(m, port, 0);
      EXPECT_TRUE(moved()) << static_cast<int>(card) << " port " << port;
    }
  }
}

}  // namespace
}  // namespace vorn2
