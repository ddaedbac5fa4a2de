// The pictures the window and the page show are sharp at common sizes: few
// of their pixels are blends of the adapter's colours.
#include <gtest/gtest.h>

#include <string>

#include "frontend/common/layout.h"
#include "frontend/common/sharp_scale.h"
#include "game/game.h"
#include "support/headless_run.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

const std::filesystem::path DEMO = std::filesystem::path(VORN2_BIN_DIR) / ".." / "games" / "demo";

// A scene of the first chapter as the adapter of `letter` shows it.
RgbImage first_scene(char letter) {
  test::TempFolder saves;
  const test::HeadlessRun run =
      test::run_headless(DEMO, saves.path(), "key Enter\nwait 1\nkey Enter\nwait 3\n", {.letter = letter});
  return run.machine->video->render();
}

// The picture as shown in an output of output_w x output_h: the layout's area.
RgbImage shown(const RgbImage& image, int output_w, int output_h) {
  const Layout layout = fit_layout(image.width, image.height, image.pixel_aspect, output_w, output_h);
  return sharp_picture(image, layout.area.w, layout.area.h);
}

// The CGA's pictures are dithered a pixel at a time, and its text is a pixel
// wide: at 1.25 and 1.875 times its width every fifth or eighth column that
// a boundary splits evenly is a blend.
TEST(SharpPicture, AtMostFivePercentOfTheShownPixelsAreBlends) {
  for (const auto& [letter, most] : {std::pair{'E', 0.05}, {'C', 0.08}, {'H', 0.05}}) {
    const std::optional<RgbImage> title = title_page({folder_source(DEMO)}, letter);
    ASSERT_TRUE(title) << letter;
    for (const RgbImage& image : {*title, first_scene(letter)}) {
      for (const auto& [w, h] : {std::pair{800, 600}, {1280, 900}, {1920, 1080}}) {
        const double share = blended_share(image, shown(image, w, h));
        EXPECT_LE(share, most) << letter << " " << image.width << "x" << image.height << " at " << w << "x" << h;
        RecordProperty(std::string(1, letter) + "_" + std::to_string(w) + "x" + std::to_string(h),
                       std::to_string(share));
      }
    }
  }
}

TEST(SharpPicture, WholeFactorsOnlyBlendNothing) {
  RgbImage image{4, 2, 1.0, {0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 0, 9, 9, 9, 0, 255, 0, 0, 0, 255, 1, 2, 3}};
  EXPECT_EQ(blended_share(image, sharp_picture(image, 12, 6)), 0.0);
  // Between two factors only the column a boundary crosses blends: 10 is
  // 2.5 times 4, so two of the four boundaries fall inside a pixel.
  const RgbImage between = sharp_picture(image, 10, 2);
  EXPECT_EQ(sharp_factor(4, 10), 3);
  EXPECT_NEAR(blended_share(image, between), 2.0 / 10.0, 1e-9);
  // The area average keeps the mean.
  const RgbImage one = area_average(image, 1, 1);
  EXPECT_EQ(one.rgb[0], (0 + 255 + 0 + 255 + 9 + 0 + 0 + 1 + 4) / 8);
}

TEST(SharpPicture, TheLayoutReachesTheAreaByTheSmallestWholeFactors) {
  const Layout sharp = fit_layout(320, 200, 5.0 / 6.0, 800, 600);
  EXPECT_EQ(sharp.area, (Rect{0, 0, 800, 600}));
  EXPECT_EQ(sharp.texture_w, 960);
  EXPECT_EQ(sharp.texture_h, 600);
  // Whole pixels only: the texture is the area, near the 4:3 shape.
  const Layout whole = fit_layout(320, 200, 5.0 / 6.0, 800, 600, PictureFit::WholePixels);
  EXPECT_EQ(whole.texture_w, whole.area.w);
  EXPECT_EQ(whole.texture_h, whole.area.h);
  EXPECT_EQ(whole.area, (Rect{80, 100, 640, 400}));
}

TEST(GameFacade, ChapterHeadingsAsTheGameNamesThem) {
  EXPECT_EQ(chapter_heading(*folder_source(DEMO), 1), "Chapitre 1 : Valmaure");
  EXPECT_EQ(chapter_heading(*folder_source(DEMO), 4), "Chapitre 4 : la forêt des brumes");
  EXPECT_FALSE(chapter_heading(*folder_source(DEMO), 0));
  EXPECT_FALSE(chapter_heading(*folder_source(DEMO), 12));
  test::TempFolder empty;
  EXPECT_FALSE(chapter_heading(*folder_source(empty.path()), 1));
  EXPECT_FALSE(title_page({folder_source(empty.path())}, 'E'));
  EXPECT_EQ(font_text("Échap forêt @"), std::string("Echap for\x85t ?")) << "a capital the font lacks loses its accent";
}

}  // namespace
}  // namespace vorn2
