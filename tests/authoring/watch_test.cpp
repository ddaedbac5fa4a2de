#include "studio/watch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "authoring_fixture.h"
#include "support/png_file.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

namespace fs = std::filesystem;

// The screen of `game` started at chapter 1, as the watch starts it.
RgbImage chapter_1_screen(const fs::path& game) {
  test::TempFolder run;
  std::ofstream(run / "look.script") << "shot look.png\n";
  const test::ProgramRun played =
      test::run_program("vorn2-play", {"--data", game.string(), "--saves", (run / "saves").string(), "--headless",
                                       (run / "look.script").string(), "--start-chapter", "1"});
  EXPECT_EQ(played.status, 0) << played.err;
  return test::read_png(run / "look.png");
}

// A changed text is in the next build, and the game started where the
// author stands shows it; a mistake leaves the last good build and says why.
TEST(Watch, BuildsAgainWhenASourceChangesAndKeepsTheLastGoodBuild) {
  test::TempFolder folder;
  const fs::path source = folder / "game";
  fs::copy(test::example_source(), source, fs::copy_options::recursive);
  studio::SourceBuilds builds(source, folder / "builds");
  const auto first = builds.rebuild_if_changed();
  ASSERT_TRUE(first) << builds.mistake;
  EXPECT_FALSE(builds.rebuild_if_changed()) << "nothing changed";

  test::replace_in_file(source / "common.txt", "Chapitre 2 : l'\xC3\xAEle", "Chapitre 2 : le grand large");
  const auto second = builds.rebuild_if_changed();
  ASSERT_TRUE(second) << builds.mistake;
  const RgbImage before = chapter_1_screen(*first);
  const RgbImage after = chapter_1_screen(*second);
  ASSERT_EQ(before.rgb.size(), after.rgb.size());
  // The heading stands on rows 19 and 20 of the text grid (y 152-167).
  const std::size_t row_bytes = static_cast<std::size_t>(after.width) * 3;
  const auto rows = [&](const RgbImage& image, int from, int to) {
    return std::vector<std::uint8_t>(image.rgb.begin() + static_cast<std::ptrdiff_t>(row_bytes * from),
                                     image.rgb.begin() + static_cast<std::ptrdiff_t>(row_bytes * to));
  };
  EXPECT_NE(rows(before, 152, 168), rows(after, 152, 168)) << "the new heading is on the screen";
  EXPECT_EQ(rows(before, 0, 144), rows(after, 0, 144)) << "the scene is the same";

  test::replace_in_file(source / "chapter1/story.toml", "goto = \"hermit_map\"", "goto = \"hermit_mop\"");
  EXPECT_FALSE(builds.rebuild_if_changed());
  EXPECT_NE(builds.mistake.find("unknown etat \"hermit_mop\""), std::string::npos) << builds.mistake;
  EXPECT_TRUE(fs::exists(*second / "pretext.bin"));
}

}  // namespace
}  // namespace vorn2
