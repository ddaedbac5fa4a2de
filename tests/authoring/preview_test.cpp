/*
 * Compares the studio's previews with what the engine puts on the display, for five adapter
 * letters. Title previews are held against stored reference images, and frame and scene previews
 * against screenshots from a headless game. Because adapters place logical pixels differently,
 * mapping and part turn a logical rectangle into the matching display pixels before the
 * comparison. The remaining tests run the preview command and check the errors for bad frames and
 * missing files.
 */
#include "studio/preview.h"

#include <gtest/gtest.h>

#include "authoring_fixture.h"
#include "studio_fixture.h"
#include "support/headless_run.h"
#include "support/png_file.h"
#include "support/run_program.h"

namespace vorn2 {
namespace {

namespace fs = std::filesystem;

// Where a logical pixel lies on each adapter's display.
struct Mapping {
  // Applies across only: each logical pixel is this many display pixels wide, while rows map one
  // to one.
  int scale;
  int left;
  int top;
};
Mapping mapping(char letter) {
  if (letter == 'T') return {1, 0, 0};
  // The picture sits inside a larger display here, so logical (128, 40) is at 40 + 2 * 128 = 296
  // across and 74 + 40 = 114 down.
  if (letter == 'H') return {2, 40, 74};
  return {2, 0, 0};
}

// The display pixels of logical rectangle (x, y, width, height) of a screen.
RgbImage part(const RgbImage& screen, char letter, int x, int y, int width, int height) {
  // The rectangle must lie within the screen, as the copy does no bounds check.
  const Mapping m = mapping(letter);
  RgbImage out{m.scale * width, height, screen.pixel_aspect, {}};
  for (int row = 0; row < height; ++row) {
    // Offsets count bytes, three to a pixel. The row length is the screen's full width, not the
    // rectangle's.
    const auto from = screen.rgb.begin() + 3 * ((m.top + y + row) * screen.width + m.left + m.scale * x);
    out.rgb.insert(out.rgb.end(), from, from + 3 * out.width);
  }
  return out;
}

class Preview : public ::testing::TestWithParam<char> {
 protected:
  Preview() { game.build(); }
  // The 3 is the frame number, the ship that the frame test looks for in the game.
  studio::PreviewRequest request(studio::PreviewKind kind) const { return {GetParam(), 0, kind, 3}; }
  test::TestGame game;
};

// The title page as the headless engine showed it, kept as reference images.
TEST_P(Preview, TheTitleIsTheEnginesTitlePage) {
  const RgbImage title = studio::preview(game.data(), request(studio::PreviewKind::Title));
  const RgbImage reference = test::read_png(fs::path(VORN2_SOURCE_DIR) / "tests/display/reference" /
                                            (std::string("example_") + GetParam() + "_title.png"));
  EXPECT_EQ(title.width, reference.width);
  EXPECT_EQ(title.height, reference.height);
  EXPECT_TRUE(title.rgb == reference.rgb);
}

// The game played headless to the captain's etat that shows the ship (frame 3)
// at (128, 40), and to the first scene: the preview shows the same pixels.
TEST_P(Preview, AFrameAndTheSceneAreWhatTheGameShows) {
  test::RunOptions options;
  options.letter = GetParam();
  // The pointer is steered by counted key presses, so moving a zone or a choice in the example may
  // need new counts. The scene is shot before the pointer moves, which fixes the cell left out
  // below.
  const auto run = test::run_headless(game.data(), game.saves(),
                                      "key Enter\nkey Space\nshot scene.png\n"
                                      "key Down 7\nkey Right 19\nkey Enter\n"
                                      "key Down 10\nkey Left 18\nkey Enter\n"
                                      "key Down 4\nkey Right 4\nkey Enter\nshot ship.png\n",
                                      options);
  const RgbImage frame = studio::preview(game.data(), request(studio::PreviewKind::Frame));
  // The ship is 64 x 32 logical pixels, so its preview is 128 wide where the scale is 2, and still
  // 32 high.
  EXPECT_EQ(frame.width, mapping(GetParam()).scale * 64);
  EXPECT_EQ(frame.height, 32);
  EXPECT_TRUE(frame.rgb == part(test::read_png(run.file("ship.png")), GetParam(), 128, 40, 64, 32).rgb);

  // All but the pointer in the cell at row 1, column 1 and the chapter's heading in the text window.
  const RgbImage scene = studio::preview(game.data(), request(studio::PreviewKind::Scene));
  const RgbImage shot = test::read_png(run.file("scene.png"));
  // Together these cover the 320 x 200 screen except the 8 x 8 cell at (8, 8) and the 240 x 48
  // area at (80, 144).
  for (const auto& [x, y, w, h] : std::vector<std::array<int, 4>>{
           {0, 0, 320, 8}, {0, 8, 8, 8}, {16, 8, 304, 8}, {0, 16, 320, 128}, {0, 144, 80, 56}, {80, 192, 240, 8}}) {
    EXPECT_TRUE(part(scene, GetParam(), x, y, w, h).rgb == part(shot, GetParam(), x, y, w, h).rgb)
        << "rectangle " << x << ", " << y;
  }
}

// The letter becomes the end of each test's name, so a failure shows which adapter it concerns.
INSTANTIATE_TEST_SUITE_P(Letters, Preview, ::testing::Values('E', 'C', 'A', 'T', 'H'),
                         [](const ::testing::TestParamInfo<char>& letter) { return std::string(1, letter.param); });

TEST(PreviewCommand, WritesThePictureAsAPng) {
  test::TestGame game;
  game.build();
  test::TempFolder out;
  const test::ProgramRun run = test::run_program(
      "vorn2-studio",
      {"preview", game.data().string(), "--display", "T", "--chapter", "1", "--title", (out / "t.png").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // The command's options must lead to the same request as this direct call.
  EXPECT_TRUE(test::read_png(out / "t.png").rgb ==
              studio::preview(game.data(), {'T', 1, studio::PreviewKind::Title, 1}).rgb);
  const test::ProgramRun both = test::run_program(
      "vorn2-studio",
      {"preview", game.data().string(), "--display", "E", "--frame", "2", "--title", (out / "b.png").string()});
  EXPECT_NE(both.status, 0) << "--frame and --title exclude each other";
  // A failed preview must also leave no output file, which the last check confirms.
  const test::ProgramRun past = test::run_program(
      "vorn2-studio", {"preview", game.data().string(), "--display", "E", "--frame", "200", (out / "p.png").string()});
  EXPECT_EQ(past.status, 1);
  EXPECT_NE(past.err.find("image0.bin: --frame 200: no such frame; the file holds frames 1 to 6"), std::string::npos)
      << past.err;
  EXPECT_FALSE(fs::exists(out / "p.png"));
}

TEST(PreviewErrors, NameTheFileOrTheFrame) {
  test::ExampleFiles example;
  test::Bytes image = example.files.read("image0.bin");
  // Only this byte of frame 3 changes and the index stays as it was, so the frame is still found
  // and the error comes from its size.
  image[test::frame_at(image, 3) + 2] = 99;  // 800 rows
  example.files.write("image0.bin", image);
  const std::string frame = test::author_error([&] {
    studio::preview(example.files.path(), {'E', 0, studio::PreviewKind::Frame, 3});
  });
  EXPECT_NE(frame.find("image0.bin: frame 3: the engine does not draw this frame"), std::string::npos) << frame;
  // One below the first frame, one above the last, and one far beyond.
  for (const int n : {0, 7, 99}) {
    const std::string past = test::author_error([&] {
      studio::preview(example.files.path(), {'E', 0, studio::PreviewKind::Frame, n});
    });
    EXPECT_NE(past.find("image0.bin: --frame " + std::to_string(n) + ": no such frame; the file holds frames 1 to 6"),
              std::string::npos)
        << past;
  }
  // Removed last, and the request is for chapter 1, whose scene is in this file.
  fs::remove(example.files.path() / "prese1.bin");
  const std::string missing = test::author_error([&] {
    studio::preview(example.files.path(), {'A', 1, studio::PreviewKind::Scene, 1});
  });
  EXPECT_NE(missing.find("prese1.bin: missing"), std::string::npos) << missing;
}

}  // namespace
}  // namespace vorn2
