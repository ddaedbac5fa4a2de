/*
 * Window and texture sizes are computed for several screens and compared with worked values. A
 * Layout holds the texture's width and height, then the area as x, y, width and height. The
 * picture is first enlarged by whole factors, chosen separately across and down, and the texture
 * is then reduced to the area.
 */
#include "frontend/common/layout.h"

#include <gtest/gtest.h>

#include <utility>

namespace vorn2 {
namespace {

// Width of a pixel over its height that makes the picture 4:3: for 640x200, 640 * 5/12 = 266.7,
// and 266.7 / 200 = 4/3.
constexpr double EGA = 5.0 / 12.0;
constexpr double TANDY = 5.0 / 6.0;
constexpr double HERCULES = 29.0 / 45.0;

TEST(PresentationLayout, FitsTheLargest43AreaAndPrescalesByTheSmallestWholeFactorsThatReachIt) {
  const struct {
    int width, height;
    double aspect;
    int output_w, output_h;
    Layout expected;
  } cases[] = {
      {640, 200, EGA, 640, 480, {640, 600, {0, 0, 640, 480}}},
      {640, 200, EGA, 1024, 768, {1280, 800, {0, 0, 1024, 768}}},
      // Wider than 4:3: black left and right.
      {640, 200, EGA, 1920, 1080, {1920, 1200, {240, 0, 1440, 1080}}},
      {640, 200, EGA, 900, 500, {1280, 600, {116, 0, 667, 500}}},
      // Taller: black above and below.
      {640, 200, EGA, 800, 1000, {1280, 600, {0, 200, 800, 600}}},
      // Smaller than the picture: the texture never goes below its own size.
      {640, 200, EGA, 300, 200, {640, 200, {16, 0, 267, 200}}},
      {320, 200, TANDY, 1024, 768, {1280, 800, {0, 0, 1024, 768}}},
      {320, 200, TANDY, 3840, 2160, {2880, 2200, {480, 0, 2880, 2160}}},
      {720, 348, HERCULES, 1024, 768, {1440, 1044, {0, 0, 1024, 768}}},
  };
  // For 900x500 the height decides: 500 * 4/3 gives 667, leaving 116 at the left. The factors 2
  // and 3 are the smallest to cover 667x500, hence 1280x600.
  for (const auto& c : cases) {
    EXPECT_EQ(fit_layout(c.width, c.height, c.aspect, c.output_w, c.output_h), c.expected)
        << c.width << "x" << c.height << " in " << c.output_w << "x" << c.output_h;
  }
}

TEST(PresentationLayout, TheAreaIsA43ScreenReachedByTheSmallestMultipleAboveIt) {
  for (const auto& [w, h] : {std::pair{1366, 768}, {1280, 1024}, {2560, 1440}, {3000, 1000}, {777, 666}}) {
    const Layout layout = fit_layout(640, 200, EGA, w, h);
    // The tolerance allows for sides rounded to whole pixels.
    EXPECT_NEAR(static_cast<double>(layout.area.w) / layout.area.h, 4.0 / 3.0, 0.01) << w << "x" << h;
    EXPECT_TRUE(layout.area.w == w || layout.area.h == h) << w << "x" << h;
    // The linear step only ever reduces, by less than one multiple.
    EXPECT_GE(layout.texture_w, layout.area.w) << w << "x" << h;
    EXPECT_GE(layout.texture_h, layout.area.h) << w << "x" << h;
    EXPECT_LT(layout.texture_w, layout.area.w + 640) << w << "x" << h;
    EXPECT_LT(layout.texture_h, layout.area.h + 200) << w << "x" << h;
  }
}

TEST(PresentationLayout, AScaledWindowIsHeldToTheScreen) {
  // These results fit a window of 640x480 per step: three steps need 1920x1440, so 1080 rows leave
  // room for two.
  EXPECT_EQ(scale_that_fits(3, 1920, 1080), 2);
  EXPECT_EQ(scale_that_fits(3, 1920, 1440), 3);
  EXPECT_EQ(scale_that_fits(2, 3840, 2160), 2);
  EXPECT_EQ(scale_that_fits(2, 800, 600), 1);
  EXPECT_EQ(scale_that_fits(4, 600, 400), 1) << "never below one";
}

}  // namespace
}  // namespace vorn2
