/*
 * Checks the built-in 8 x 8 font as data, without a display. The helper glyph cuts the eight row
 * bytes of one character code out of the table, and the tests compare them with given rows, with
 * other glyphs, or with rules that hold over the whole range 20h to E6h. Together they fix which
 * codes are drawn and which rows and columns a letter may use, so a change to one glyph may need
 * the same change in its twin or its accented forms.
 */
#include "display/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>

namespace vorn2 {
namespace {

using Rows = std::array<std::uint8_t, 8>;

// There is no range check: a code outside the table would read past its ends. The callers stay
// within 20h to E6h.
Rows glyph(int code) {
  Rows rows{};
  const auto at = static_cast<std::ptrdiff_t>((code - FONT_FIRST_CODE) * 8);
  std::copy_n(FONT.begin() + at, 8, rows.begin());
  return rows;
}

bool blank(int code) {
  const Rows rows = glyph(code);
  return std::all_of(rows.begin(), rows.end(), [](std::uint8_t row) { return row == 0; });
}

TEST(Font, HasTheGivenRows) {
  // One byte per row from the top, with the highest bit as the leftmost pixel: 18h lights the two
  // middle columns.
  const struct {
    int code;
    Rows rows;
  } cases[] = {
      {0x30, {0x3C, 0x66, 0x6E, 0x76, 0x66, 0x66, 0x3C, 0x00}},
      {0x41, {0x18, 0x3C, 0x66, 0x7E, 0x66, 0x66, 0x66, 0x00}},
      {0x51, {0x3C, 0x66, 0x66, 0x66, 0x66, 0x3C, 0x0E, 0x00}},
      {0x67, {0x00, 0x00, 0x3E, 0x66, 0x66, 0x3E, 0x06, 0x7C}},
      {0x83, {0x08, 0x10, 0x3C, 0x66, 0x7E, 0x60, 0x3C, 0x00}},
      {0x40, {0xFE, 0x82, 0x82, 0x9E, 0x92, 0x92, 0x9E, 0x00}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(glyph(c.code), c.rows) << "code " << std::hex << c.code;
  }
}

TEST(Font, TwinsMatchTheirOriginals) {
  // A twin is a second code with the same picture, so both table entries have to be edited
  // together.
  const std::pair<int, int> twins[] = {
      {0x8F, 0x88}, {0x9C, 0x88}, {0x90, 0x8A}, {0x93, 0x84}, {0x94, 0x8C},
  };
  for (const auto& [twin, original] : twins) {
    EXPECT_EQ(glyph(twin), glyph(original)) << "code " << std::hex << twin;
  }
}

// Codes from 80h on that carry a glyph; everything else there is blank.
const std::set<int> HIGH_CODES = {
    0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D,
    0x8E, 0x8F, 0x90, 0x93, 0x94, 0x95, 0x99, 0x9B, 0x9C, 0x9D, 0xA0, 0xA1, 0xA5, 0xA6,
    0xA7, 0xA8, 0xA9, 0xAD, 0xB3, 0xB4, 0xB6, 0xB8, 0xBA, 0xBC, 0xC3, 0xC4, 0xE5, 0xE6,
};

TEST(Font, IsBlankExactlyWhereNothingIsListed) {
  for (int code = 0x20; code <= 0xE6; ++code) {
    // Checks both directions: a listed code must have pixels, and an unlisted one, such as 20h or
    // 5Fh, must have none.
    const bool listed = (code >= 0x21 && code <= 0x5D) || (code >= 0x61 && code <= 0x7A) || HIGH_CODES.count(code) > 0;
    EXPECT_EQ(blank(code), !listed) << "code " << std::hex << code;
  }
}

// Each accented lower-case letter is its plain letter's body (rows 2-7)
// under an accent that keeps to rows 0-1.
TEST(Font, LowerCaseAccentsSitAboveThePlainBody) {
  const std::pair<int, char> letters[] = {
      {0x80, 'a'}, {0x82, 'o'}, {0x83, 'e'}, {0x84, 'e'}, {0x85, 'e'}, {0x86, 'i'}, {0x87, 'u'},
      {0x88, 'u'}, {0x89, 'e'}, {0x8A, 'o'}, {0x8B, 'u'}, {0x8C, 'i'}, {0x8D, 'a'}, {0x8E, 'a'},
      {0x95, 'i'}, {0x9B, 'o'}, {0x9D, 'y'}, {0xA5, 'a'}, {0xA6, 'i'}, {0xA7, 'o'}, {0xA8, 'u'},
      {0xA9, 'n'}, {0xB6, 'a'}, {0xB8, 'i'}, {0xBA, 'o'}, {0xBC, 'u'},
  };
  for (const auto& [code, plain] : letters) {
    const Rows rows = glyph(code);
    const Rows body = glyph(plain);
    // The accent may use either row, but not be missing. For an i it takes the place of the dot,
    // which is why rows 0 and 1 are not compared with the plain letter.
    EXPECT_NE(rows[0] | rows[1], 0) << "code " << std::hex << code;
    for (std::size_t row = 2; row < 8; ++row) {
      EXPECT_EQ(rows[row], body[row]) << "code " << std::hex << code << " row " << row;
    }
    // No gap is allowed within the body. Row 7 is left out because it is empty except under the y.
    for (std::size_t row = 2; row <= 6; ++row) {
      EXPECT_NE(rows[row], 0) << "code " << std::hex << code << " row " << row;
    }
  }
}

TEST(Font, CedillaHangsBelowThePlainC) {
  const Rows cedilla = glyph(0x81);
  const Rows plain = glyph('c');
  EXPECT_EQ(cedilla[0] | cedilla[1], 0);
  // The comparison stops at row 6, since row 7 is where the two letters must differ.
  for (std::size_t row = 2; row <= 6; ++row) {
    EXPECT_EQ(cedilla[row], plain[row]) << "row " << row;
  }
  EXPECT_NE(cedilla[7], 0);
}

// Row 7 is set for the descenders, the cedilla and the section sign only.
TEST(Font, OnlyDescendersReachRowSeven) {
  const std::set<int> descenders = {',', ';', 'g', 'j', 'p', 'q', 'y', 0x81, 0x9D, 0xC4};
  for (int code = 0x20; code <= 0xE6; ++code) {
    // Also fails when a listed descender leaves row 7 empty.
    EXPECT_EQ(glyph(code)[7] != 0, descenders.count(code) > 0) << "code " << std::hex << code;
  }
}

TEST(Font, KeepsTheRightmostColumnClear) {
  for (int code = 0x20; code <= 0xE6; ++code) {
    const Rows rows = glyph(code);
    // Bit 0 is the rightmost pixel. Keeping it clear leaves a gap between neighbouring letters, as
    // glyph cells touch each other.
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](std::uint8_t row) { return row & 1; }))
        << "code " << std::hex << code;
  }
}

TEST(Font, LowerCaseBodiesStartAtRowTwo) {
  // Letters with ascenders or dots, such as b, t and i, are left out because they need rows 0 and
  // 1.
  for (char letter : {'a', 'c', 'e', 'g', 'm', 'n', 'o', 'p', 'q', 'r', 's', 'u', 'v', 'w', 'x', 'y', 'z'}) {
    const Rows rows = glyph(letter);
    EXPECT_EQ(rows[0] | rows[1], 0) << letter;
    EXPECT_NE(rows[2], 0) << letter;
  }
}

}  // namespace
}  // namespace vorn2
