/*
 * Checks the EGA card through a whole machine: BIOS calls set the mode, port writes choose planes,
 * and memory writes go in through the window at segment 0xA000. Results are read back from the
 * planes, the dump or the rendered picture. In the BIOS calls the high byte of ax is 0, the set
 * mode function, and the low byte is the mode number.
 */
#include "platform/adapters/ega_adapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/adapters/palette.h"
#include "platform/bios.h"
#include "platform/memory.h"
#include "platform/ports.h"

namespace vorn2 {
namespace {

// Relies on a default configuration fitting an EGA; with another card the cast throws
// std::bad_cast.
EgaAdapter& fitted(Machine& m) { return dynamic_cast<EgaAdapter&>(*m.video); }

// The first write selects sequencer register 2, the second fills it. Bit n lets writes reach plane
// n, so 0x05 means planes 0 and 2.
void map_mask(Machine& m, std::uint8_t planes) {
  port_out(m, 0x3C4, 0x02);
  port_out(m, 0x3C5, planes);
}

// Takes a plane number from 0 to 3, not a mask as map_mask does, because a read returns one plane.
void read_map(Machine& m, std::uint8_t plane) {
  port_out(m, 0x3CE, 0x04);
  port_out(m, 0x3CF, plane);
}

TEST(EgaAdapter, WritesReachThePlanesOfTheMapMask) {
  Machine m({});
  bios_video(m, Registers{.ax = 0x000E});
  map_mask(m, 0x05);
  memory_write8(m, 0xA000, 10, 0xC3);
  const EgaAdapter& a = fitted(m);
  EXPECT_EQ(a.plane(0)[10], 0xC3);
  EXPECT_EQ(a.plane(1)[10], 0x00);
  EXPECT_EQ(a.plane(2)[10], 0xC3);
  EXPECT_EQ(a.plane(3)[10], 0x00);
  map_mask(m, 0x0A);
  memory_write8(m, 0xA000, 10, 0x11);
  for (std::uint8_t p = 0; p < 4; ++p) {
    read_map(m, p);
    EXPECT_EQ(memory_read8(m, 0xA000, 10), p % 2 ? 0x11 : 0xC3) << int{p};
  }
  // The last byte of the 64 KiB window, and the first beyond it.
  map_mask(m, 0x0F);
  memory_write8(m, 0xA000, 0xFFFF, 0x42);
  // Segment 0xB000 begins one byte past the window. The write must be dropped and not wrap round
  // to offset 0.
  memory_write8(m, 0xB000, 0, 0x42);
  EXPECT_EQ(a.plane(3)[0xFFFF], 0x42);
  EXPECT_EQ(a.plane(3)[0], 0x00);
}

TEST(EgaAdapter, AModeSetClearsMemoryAndRestoresTheDefaults) {
  Machine m({});
  bios_video(m, Registers{.ax = 0x000E});
  map_mask(m, 0x0F);
  memory_write8(m, 0xA000, 5, 0xFF);
  // Both registers are moved off their defaults here, so that the second mode set has something to
  // restore.
  map_mask(m, 0x02);
  read_map(m, 3);
  bios_video(m, Registers{.ax = 0x000E});
  const EgaAdapter& a = fitted(m);
  EXPECT_TRUE(a.graphics_mode());
  EXPECT_EQ(a.map_mask(), 0x0F);
  EXPECT_EQ(a.read_map(), 0);
  const auto dump = a.vram();
  ASSERT_EQ(dump.size(), 4u * 65536u);
  EXPECT_TRUE(std::all_of(dump.begin(), dump.end(), [](std::uint8_t b) { return b == 0; }));
  bios_video(m, Registers{.ax = 0x0003});
  EXPECT_FALSE(a.graphics_mode());
  EXPECT_FALSE(fitted(m).set_mode(0x13));
}

TEST(EgaAdapter, RendersEachPixelInItsStandardColour) {
  Machine m({});
  bios_video(m, Registers{.ax = 0x000E});
  // Row 3: display pixels 0..15 in colours 0..15.
  for (int p = 0; p < 4; ++p) {
    // Plane p receives bit p of each pixel's colour, with pixel 0 in the top bit. For p = 0 the
    // odd colours give 0x5555, and for p = 3 colours 8 to 15 give 0x00FF. Row 3 starts at byte 3 *
    // 80 = 240.
    std::uint16_t word = 0;
    for (int x = 0; x < 16; ++x) {
      if ((x >> p) & 1) word = static_cast<std::uint16_t>(word | (0x8000 >> x));
    }
    map_mask(m, static_cast<std::uint8_t>(1 << p));
    memory_write8(m, 0xA000, 240, static_cast<std::uint8_t>(word >> 8));
    memory_write8(m, 0xA000, 241, static_cast<std::uint8_t>(word));
  }
  const RgbImage image = m.video->render();
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 200);
  EXPECT_DOUBLE_EQ(image.pixel_aspect, 5.0 / 12.0);
  for (int x = 0; x < 16; ++x) {
    const std::uint8_t* px = &image.rgb[static_cast<std::size_t>((3 * 640 + x) * 3)];
    EXPECT_EQ(px[0], STANDARD_PALETTE[x].r) << x;
    EXPECT_EQ(px[1], STANDARD_PALETTE[x].g) << x;
    EXPECT_EQ(px[2], STANDARD_PALETTE[x].b) << x;
  }
  bios_video(m, Registers{.ax = 0x0003});
  const RgbImage text = m.video->render();
  EXPECT_TRUE(std::all_of(text.rgb.begin(), text.rgb.end(), [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
}  // namespace vorn2
