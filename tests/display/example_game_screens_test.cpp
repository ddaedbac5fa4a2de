/*
 * Plays one scripted session of the example game on each of five adapters and checks what came
 * out. The script takes screenshots between key presses, then dumps the game state and the video
 * memory. Each screenshot is checked for size, for showing more than one colour, and against its
 * stored reference image, and the dumps confirm that the talk took place on the expected adapter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/headless_run.h"
#include "support/png_file.h"
#include "support/test_game.h"

namespace vorn2 {
namespace {

// The example game played on each adapter: the title page, the first scene,
// the persons met and a talk, each a screenshot at the adapter's resolution.
class ExampleGameScreens : public ::testing::TestWithParam<char> {};

// Screens are compared exactly with the reference images kept beside the
// tests; VORN2_UPDATE_REFERENCES=1 writes them anew from this run.
void expect_reference(const std::filesystem::path& shot, const std::string& name) {
  const std::filesystem::path reference =
      std::filesystem::path(VORN2_SOURCE_DIR) / "tests/display/reference" / (name + ".png");
  // Only the presence of the variable counts, so a value of 0 updates as well. The copy comes
  // before the comparison, so an updating run compares each image with itself.
  if (std::getenv("VORN2_UPDATE_REFERENCES")) {
    std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
  }
  const RgbImage expected = test::read_png(reference);
  const RgbImage actual = test::read_png(shot);
  // A width of 0 is taken as a missing reference. ASSERT leaves only this helper, so the caller
  // goes on to its next screenshot.
  ASSERT_GT(expected.width, 0) << "no reference image " << reference;
  EXPECT_EQ(actual.width, expected.width) << name;
  EXPECT_EQ(actual.height, expected.height) << name;
  // Compared inside EXPECT_TRUE so that a mismatch doesn't print both pixel arrays.
  EXPECT_TRUE(actual.rgb == expected.rgb) << name << " differs from its reference image";
}

// Looks for a byte that differs from the same channel of the first pixel: byte 7, the green of the
// third pixel, is compared with byte 1. An image of one colour, or an empty one, gives false.
bool shows_something(const RgbImage& image) {
  for (std::size_t i = 3; i < image.rgb.size(); ++i) {
    if (image.rgb[i] != image.rgb[i % 3]) return true;
  }
  return false;
}

TEST_P(ExampleGameScreens, TheGameRunsAndEveryScreenShowsOnTheAdapter) {
  const char letter = GetParam();
  test::TestGame game;
  game.build();
  test::RunOptions options;
  options.letter = letter;
  // Order matters: each shot captures the screen reached by the keys before it, and the state and
  // memory dumps belong to the same moment as talk.png.
  const auto run = test::run_headless(game.data(), game.saves(),
                                      "shot title.png\n"
                                      "key Enter\nkey Space\n"
                                      "shot scene.png\n"
                                      "key Down 7\nkey Right 19\nkey Enter\n"
                                      "shot met.png\n"
                                      "key Down 10\nkey Left 18\nkey Enter\n"
                                      "shot talk.png\nstate talk.json\nvram talk.vram\n",
                                      options);
  EXPECT_EQ(run.status, 0);
  const int width = letter == 'T' ? 320 : letter == 'H' ? 720 : 640;
  const int height = letter == 'H' ? 348 : 200;
  for (const char* shot : {"title.png", "scene.png", "met.png", "talk.png"}) {
    const RgbImage image = test::read_png(run.file(shot));
    EXPECT_EQ(image.width, width) << shot;
    EXPECT_EQ(image.height, height) << shot;
    EXPECT_TRUE(shows_something(image)) << shot;
    // The adapter letter keeps the references apart: title.png on 'E' is compared with
    // example_E_title.png.
    expect_reference(run.file(shot),
                     std::string("example_") + letter + "_" + std::filesystem::path(shot).stem().string());
  }
  const auto talk = run.state("talk.json");
  EXPECT_EQ(talk["persons_met"], 1);
  EXPECT_NE(talk["last_text"], 0) << "the captain spoke";
  // The size of the whole adapter memory, not just the visible part: four planes of 65536 bytes
  // make 262144 for 'E'. 'A' and 'H' both come to 65536, so this check can't tell those two apart.
  const std::uintmax_t vram_bytes = letter == 'E'   ? 4 * 65536
                                    : letter == 'A' ? 4 * 16384
                                    : letter == 'C' ? 16384
                                    : letter == 'T' ? 32768
                                                    : 65536;
  EXPECT_EQ(std::filesystem::file_size(run.file("talk.vram")), vram_bytes);
}

INSTANTIATE_TEST_SUITE_P(Letters, ExampleGameScreens, ::testing::Values('E', 'C', 'A', 'T', 'H'),
                         [](const ::testing::TestParamInfo<char>& letter) { return std::string(1, letter.param); });

}  // namespace
}  // namespace vorn2
