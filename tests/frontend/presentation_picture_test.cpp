#include "frontend/common/presentation_picture.h"

#include <gtest/gtest.h>

namespace vorn2 {
namespace {

// A picture whose row y is grey y * 10.
RgbImage rows(int width, int height, double aspect) {
  RgbImage image{width, height, aspect, {}};
  for (int y = 0; y < height; ++y) {
    image.rgb.insert(image.rgb.end(), static_cast<std::size_t>(width) * 3, static_cast<std::uint8_t>(y * 10 % 256));
  }
  return image;
}

int row_grey(const RgbImage& image, int y) { return image.rgb[static_cast<std::size_t>(y) * image.width * 3]; }

TEST(PresentationPicture, IsFourThirdsWithRowsRepeatedThenStretched) {
  // 8 x 2 to 8 x 6: each row three times over, nothing blended.
  const RgbImage even = presentation_picture(rows(8, 2, 2.0));
  ASSERT_EQ(even.width, 8);
  ASSERT_EQ(even.height, 6);
  EXPECT_DOUBLE_EQ(even.pixel_aspect, 1.0);
  for (int y = 0; y < 6; ++y) EXPECT_EQ(row_grey(even, y), y < 3 ? 0 : 10) << y;

  // 8 x 4 to 8 x 6: no whole repeat fits twice, so rows are stretched
  // linearly between their neighbours, the first and last kept whole.
  const RgbImage stretched = presentation_picture(rows(8, 4, 2.0 / 3.0));
  ASSERT_EQ(stretched.height, 6);
  const int expected[] = {0, 5, 12, 18, 25, 30};
  for (int y = 0; y < 6; ++y) EXPECT_EQ(row_grey(stretched, y), expected[y]) << y;

  EXPECT_EQ(presentation_picture(rows(640, 200, 5.0 / 12.0)).height, 480);
  EXPECT_EQ(presentation_picture(rows(720, 348, 29.0 / 45.0)).height, 540);
  EXPECT_EQ(presentation_picture(rows(320, 200, 5.0 / 6.0)).height, 240);
}

}  // namespace
}  // namespace vorn2
