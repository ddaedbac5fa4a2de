#include "studio/watch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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

// An editor makes and removes files as it saves, folders are renamed away and
// back, the source folder is removed and put back: each look goes on, a
// build that cannot be made says why, and the last good build stands.
TEST(Watch, GoesOnThroughAnEditorsFilesAndFoldersThatComeAndGo) {
  test::TempFolder folder;
  const fs::path source = folder / "game";
  fs::copy(test::example_source(), source, fs::copy_options::recursive);
  studio::SourceBuilds builds(source, folder / "builds");
  const auto first = builds.rebuild_if_changed();
  ASSERT_TRUE(first) << builds.mistake;

  // An editor's backup files come and go between and during looks.
  for (int i = 0; i < 20; ++i) {
    std::ofstream(source / "chapter1" / (".story.toml.swp" + std::to_string(i))) << "x";
    builds.rebuild_if_changed();
    fs::remove(source / "chapter1" / (".story.toml.swp" + std::to_string(i)));
  }
  // And while a look walks the folder.
  std::atomic<bool> editing = true;
  std::thread editor([&] {
    for (int i = 0; editing; ++i) {
      const fs::path backup = source / "chapter0" / ("#texts.txt#" + std::to_string(i % 7));
      std::ofstream(backup) << i;
      std::error_code ignored;
      fs::remove(backup, ignored);
    }
  });
  for (int i = 0; i < 5; ++i) builds.rebuild_if_changed();
  editing = false;
  editor.join();
  std::ofstream(source / "game.toml", std::ios::app) << "# saved\n";
  EXPECT_TRUE(builds.rebuild_if_changed()) << builds.mistake;
  EXPECT_TRUE(builds.mistake.empty()) << builds.mistake;

  fs::rename(source / "chapter0", folder / "away");
  EXPECT_FALSE(builds.rebuild_if_changed());
  EXPECT_FALSE(builds.mistake.empty()) << "a game without its chapter 0 is said";
  fs::rename(folder / "away", source / "chapter0");
  EXPECT_TRUE(builds.rebuild_if_changed()) << builds.mistake;

  fs::rename(source, folder / "gone");
  EXPECT_FALSE(builds.rebuild_if_changed());
  EXPECT_NE(builds.mistake.find("is gone"), std::string::npos) << builds.mistake;
  builds.mistake.clear();
  EXPECT_FALSE(builds.rebuild_if_changed());
  EXPECT_TRUE(builds.mistake.empty()) << "said once";
  fs::rename(folder / "gone", source);
  builds.rebuild_if_changed();
  EXPECT_TRUE(builds.mistake.empty()) << builds.mistake;
  EXPECT_TRUE(fs::exists(*first / "pretext.bin"));
}

}  // namespace
}  // namespace vorn2
