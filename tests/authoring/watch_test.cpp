#include "studio/watch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "authoring_fixture.h"
#include "studio/check_game.h"
#include "studio/new_game.h"
#include "support/png_file.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace vorn2 {
namespace {

namespace fs = std::filesystem;

// What the last look said, one mistake a line.
std::string said(const studio::SourceBuilds& builds) {
  std::string all;
  for (const std::string& line : builds.mistakes) all += line + "\n";
  return all;
}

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
  ASSERT_TRUE(first) << builds.mistakes.size();
  EXPECT_FALSE(builds.rebuild_if_changed()) << "nothing changed";

  test::replace_in_file(source / "common.txt", "Chapitre 2 : l'\xC3\xAEle", "Chapitre 2 : le grand large");
  const auto second = builds.rebuild_if_changed();
  ASSERT_TRUE(second) << builds.mistakes.size();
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
  ASSERT_EQ(builds.mistakes.size(), 1u);
  EXPECT_NE(builds.mistakes[0].find("unknown etat \"hermit_mop\""), std::string::npos) << builds.mistakes[0];
  EXPECT_TRUE(fs::exists(*second / "pretext.bin"));
}

// The rows y `from` to `to` - 1 of a screenshot.
std::vector<std::uint8_t> rows(const RgbImage& image, int from, int to) {
  const std::size_t row_bytes = static_cast<std::size_t>(image.width) * 3;
  return {image.rgb.begin() + static_cast<std::ptrdiff_t>(row_bytes * from),
          image.rgb.begin() + static_cast<std::ptrdiff_t>(row_bytes * to)};
}

// A game started as the watch starts one, with the session before played
// again, and the screen and state where it stands then.
test::ProgramRun play_on(const fs::path& game, const fs::path& session, const fs::path& run) {
  std::ofstream(run / "look.script") << "shot look.png\nstate look.json\n";
  return test::run_program("vorn2-play",
                           {"--data", game.string(), "--saves", (run / "saves").string(), "--headless",
                            (run / "look.script").string(), "--start-chapter", "0", "--replay", session.string()});
}

// After a rebuild the session so far is played again: an edited text is on
// the screen at the same point of the talk, without a key.
TEST(Watch, TheSessionPlayedAgainOnTheNewBuildComesBackToTheSamePoint) {
  test::TempFolder folder;
  const fs::path source = folder / "game";
  studio::new_game(source);
  studio::SourceBuilds builds(source, folder / "builds");
  const auto first = builds.rebuild_if_changed();
  ASSERT_TRUE(first);
  // The session as the recorder writes it: to the meet zone, then the captain's portrait.
  studio::CheckOptions options;
  options.walkthrough = true;
  const std::string walk = studio::check(source, options).walkthrough;
  const std::size_t from = walk.find("expect chapter 0");
  const std::size_t to = walk.find("# talk", from);
  ASSERT_NE(to, std::string::npos) << walk;
  std::ofstream(folder / "session.script") << "wait 12ticks\n" << walk.substr(from, to - from) << "\nwait 3ticks\n";

  test::TempFolder before;
  ASSERT_EQ(play_on(*first, folder / "session.script", before.path()).status, 0);
  test::replace_in_file(source / "chapter0/texts.txt", "Bonjour ! Je suis le", "Salut ! Me voici, le");
  const auto second = builds.rebuild_if_changed();
  ASSERT_TRUE(second);
  test::TempFolder after;
  ASSERT_EQ(play_on(*second, folder / "session.script", after.path()).status, 0);

  const RgbImage old_screen = test::read_png(before / "look.png");
  const RgbImage new_screen = test::read_png(after / "look.png");
  EXPECT_EQ(rows(old_screen, 0, 144), rows(new_screen, 0, 144)) << "the same scene";
  EXPECT_EQ(rows(old_screen, 160, 200), rows(new_screen, 160, 200)) << "the same second line and choice";
  EXPECT_NE(rows(old_screen, 144, 152), rows(new_screen, 144, 152)) << "the new first line of the captain's text";
  EXPECT_EQ(test::read_text(before / "look.json"), test::read_text(after / "look.json")) << "the same point";
}

// --start-chapter 0 passes over the title page, as it does for the other chapters.
TEST(Watch, StartingAtChapterZeroPassesTheTitlePage) {
  test::TestGame game;
  game.build();
  for (const bool start : {false, true}) {
    test::TempFolder run;
    std::ofstream(run / "look.script") << "expect chapter 0\nexpect title_phase " << (start ? 0 : 1) << "\n";
    std::vector<std::string> args{"--data",     game.data().string(),          "--saves", (run / "saves").string(),
                                  "--headless", (run / "look.script").string()};
    if (start) args.insert(args.end(), {"--start-chapter", "0"});
    const test::ProgramRun played = test::run_program("vorn2-play", args);
    EXPECT_EQ(played.status, 0) << played.err;
  }
}

TEST(Watch, MistakesAreBrokenIntoLinesForTheNoticeOverThePicture) {
  EXPECT_EQ(
      studio::notice_lines({"a.toml:3: unknown etat \"captain_boot\"; did you mean \"captain_boat\"?"}, 30),
      (std::vector<std::string>{"a.toml:3: unknown etat", "  \"captain_boot\"; did you mean", "  \"captain_boat\"?"}));
  EXPECT_EQ(studio::notice_lines({}, 30), std::vector<std::string>{});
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
  ASSERT_TRUE(first) << said(builds);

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
  EXPECT_TRUE(builds.rebuild_if_changed()) << said(builds);
  EXPECT_TRUE(builds.mistakes.empty()) << said(builds);

  fs::rename(source / "chapter0", folder / "away");
  EXPECT_FALSE(builds.rebuild_if_changed());
  EXPECT_FALSE(builds.mistakes.empty()) << "a game without its chapter 0 is said";
  fs::rename(folder / "away", source / "chapter0");
  EXPECT_TRUE(builds.rebuild_if_changed()) << said(builds);

  fs::rename(source, folder / "gone");
  EXPECT_FALSE(builds.rebuild_if_changed());
  EXPECT_NE(said(builds).find("is gone"), std::string::npos) << said(builds);
  builds.mistakes.clear();
  EXPECT_FALSE(builds.rebuild_if_changed());
  EXPECT_TRUE(builds.mistakes.empty()) << "said once";
  fs::rename(folder / "gone", source);
  builds.rebuild_if_changed();
  EXPECT_TRUE(builds.mistakes.empty()) << said(builds);
  EXPECT_TRUE(fs::exists(*first / "pretext.bin"));
}

}  // namespace
}  // namespace vorn2
