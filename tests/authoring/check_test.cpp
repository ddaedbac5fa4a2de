#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "authoring/game_builder.h"
#include "authoring_fixture.h"
#include "e2e/seven_chapter_game.h"
#include "studio/check_game.h"
#include "studio/game_folder.h"
#include "studio_fixture.h"
#include "support/headless_run.h"
#include "support/run_program.h"

namespace vorn2 {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

std::string lines(const std::vector<std::string>& findings) {
  std::string all;
  for (const std::string& f : findings) all += f + "\n";
  return all;
}

// Plays, headless, the walkthrough that the check writes for `sources`.
test::HeadlessRun play_walkthrough(const fs::path& sources, std::string* script = nullptr) {
  studio::CheckOptions options;
  options.walkthrough = true;
  const studio::CheckResult result = studio::check(sources, options);
  EXPECT_TRUE(result.findings.empty()) << lines(result.findings);
  if (script) *script = result.walkthrough;
  test::TempFolder data;
  test::TempFolder saves;
  authoring::write_game(authoring::build_game(sources, {}), data.path());
  return test::run_headless(data.path(), saves.path(), result.walkthrough);
}

// The seven-chapter game of the end-to-end tests, which plays to its last picture.
class CheckedGame : public ::testing::Test {
 protected:
  CheckedGame() : files(built()) {}
  const fs::path& built() {
    test::write_seven_chapter_game(game);
    return game.build();
  }
  std::vector<std::string> findings(std::size_t states = studio::CheckOptions{}.states) const {
    return studio::check(files.path(), {states}).findings;
  }
  // Expects `line` among the findings of the game folder as changed.
  void expect_finding(const std::string& line) const {
    const std::vector<std::string> found = findings();
    EXPECT_NE(std::find(found.begin(), found.end(), line), found.end()) << "no finding\n  " << line << "\namong\n"
                                                                        << lines(found);
  }
  // The etat record `index` of chapter `chapter`, changed by `edit`.
  void edit_etat(int chapter, int index, const std::function<void(std::uint8_t*)>& edit) const {
    files.edit_tables(chapter, [&](Bytes& t) { edit(t.data() + ETAT_TABLE_OFFSET + index * ETAT_SIZE); });
  }
  void edit_zone(int chapter, int zone, const std::function<void(std::uint8_t*)>& edit) const {
    files.edit_tables(chapter, [&](Bytes& t) { edit(t.data() + ZONE_TABLE_OFFSET + (zone - 1) * ZONE_SIZE); });
  }

  test::TestGame game;
  test::GameFiles files;
};

TEST_F(CheckedGame, AGameThatPlaysToItsLastPictureIsClean) {
  const studio::CheckResult sources = studio::check(game.sources(), {});
  EXPECT_TRUE(sources.findings.empty()) << lines(sources.findings);
  EXPECT_TRUE(sources.notes.empty());
  EXPECT_TRUE(findings().empty()) << lines(findings());
}

TEST_F(CheckedGame, FindsWhereTheStoryCannotGoOn) {
  // The guide of chapter 2 falls silent instead of ending it.
  edit_etat(2, 0, [](std::uint8_t* e) { e[45] = 0; });
  expect_finding(
      "str2.dat: chapter 2 cannot end: no choice's outcome ends it: give one a \"PERSON:end_chapter\" in its goto or "
      "otherwise");
  // The last picture drawn a strip to the right.
  edit_etat(6, 0, [](std::uint8_t* e) { e[10] = 8; });
  expect_finding("str6.dat: the game cannot reach its last picture: chapter 6 never draws frame 13 at (0, 0)");
}

// The last picture is shown first a strip to the right, then at (0, 0): the
// engine draws it there only once it has forgotten that it shows it, after
// the quit prompt has been answered no.
TEST_F(CheckedGame, TheLastPictureCanComeAfterTheQuitPrompt) {
  test::replace_in_file(game.sources() / "chapter6/story.toml", "  [[person.etat]]\n  name = \"narrator_end\"",
                        R"(  [[person.etat]]
  name = "narrator_first"
  text = "narrator_end"
  picture = "the_end"
  at = [8, 0]

    [[person.etat.choice]]
    goto = "narrator_end"

  [[person.etat]]
  name = "narrator_end")");
  game.picture("chapter6/end.png", 16, 16, [](int, int) { return 14; });
  const studio::CheckResult result = studio::check(game.sources(), {});
  EXPECT_TRUE(result.findings.empty()) << lines(result.findings);
  // The walkthrough takes the same road: Esc, no, and the picture at (0, 0).
  std::string script;
  const auto run = play_walkthrough(game.sources(), &script);
  EXPECT_NE(script.find("key Esc\nkey n "), std::string::npos) << script;
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.engine->game.shown_picture, 13);
}

TEST_F(CheckedGame, FindsAnEndIntoAChapterTheGameDoesNotHave) {
  for (const char* name : {"str6.dat", "texte6.bin", "prese6.bin", "image6.bin", "music6.bin"})
    fs::remove(files.path() / name);
  expect_finding("str5.dat: chapter 5 can end, but the game has no chapter 6: the engine would wait for its disk");
}

// Chapter 6 after chapter 0, played through a restored game: checked too.
TEST_F(CheckedGame, ChecksTheChaptersAfterAGap) {
  for (int d = 1; d <= 5; ++d) {
    for (const char* name : {"texte0.bin", "str0.dat", "prese0.bin", "image0.bin", "music0.bin"})
      fs::remove(files.path() / with_digit(name, d));
  }
  const Bytes image = files.read("image6.bin");
  files.write("image6.bin", Bytes(image.begin(), image.begin() + 300));
  const studio::CheckResult result = studio::check(files.path(), {});
  EXPECT_TRUE(result.notes.empty()) << result.notes.front();
  const auto found = [&](const std::string& start) {
    return std::any_of(result.findings.begin(), result.findings.end(),
                       [&](const std::string& f) { return f.starts_with(start); });
  };
  EXPECT_TRUE(found("str0.dat: chapter 0 can end, but the game has no chapter 1")) << lines(result.findings);
  EXPECT_TRUE(found("image6.bin: ")) << lines(result.findings);
}

// A file far larger than the engine reads is not read whole.
TEST_F(CheckedGame, NamesFilesLargerThanTheEngineReads) {
  fs::resize_file(files.path() / "texte2.bin", (std::uintmax_t{1} << 32) + 1);
  Bytes story = files.read("str1.dat");
  story.resize(2500, 0x01);
  files.write("str1.dat", story);
  expect_finding("texte2.bin: 4294967297 bytes; the engine reads only the first 6005");
  expect_finding("str1.dat: 2500 bytes; the engine reads only the first 2000");
}

TEST_F(CheckedGame, SaysWhereTheSearchStopped) {
  const std::vector<std::string> found = findings(1);
  EXPECT_EQ(found.front(), "str0.dat: no end of chapter 0 in the first 1 states of the search") << lines(found);
}

TEST_F(CheckedGame, FindsReferencesOutOfRange) {
  files.edit_tables(3, [](Bytes& t) { t[0] = 120; });
  edit_etat(2, 0, [](std::uint8_t* e) {
    e[6] = 9;    // text
    e[0] = 60;   // a required flag
    e[46] = 22;  // a third person moved in the outcome
    e[47] = 1;
    e[44 + 4] = 1;
    e[44 + 5] = 40;  // person 1 to step 40... of first etat 0: etat 39, which is empty but in range
  });
  edit_etat(4, 0, [](std::uint8_t* e) { e[7] = 70; });
  edit_zone(5, 7, [](std::uint8_t* z) { z[9] = 25; });
  files.edit_tables(1, [](Bytes& t) { t[1] = 30; });  // the hermit's first etat
  // The ship shown at (300, 40) runs off the screen.
  edit_etat(0, 1, [](std::uint8_t* e) { e[10] = 300 & 0xFF, e[11] = 300 >> 8; });
  expect_finding("str3.dat: person person_1: the first etat, 120, is past the 110 etats");
  expect_finding("str2.dat: etat etat_0, text: text 9 does not exist; the chapter has 1 text");
  expect_finding(
      "str2.dat: etat etat_0: requires flag 60, which story data cannot set (it sets flags 1-49), so this never holds");
  expect_finding("str2.dat: etat etat_0, choice 1: person 22 does not exist (persons are 1-20)");
  expect_finding("str4.dat: etat etat_0, picture: picture 70 does not exist (frames are 1-49, animations 50-61)");
  expect_finding("str5.dat: zone meet: person 25 does not exist (persons are 1-20)");
  expect_finding("str0.dat: etat etat_1, picture: frame_5 (64 x 32) at (300, 40) runs off the 320 x 200 screen");
}

TEST_F(CheckedGame, FindsZonesThePointerCannotReach) {
  edit_zone(2, 5, [](std::uint8_t* z) { std::fill_n(z, 8, 0), z[4] = 2, z[6] = 2; });
  expect_finding("str2.dat: zone talk: the pointer cannot reach the zone");
  expect_finding(
      "str2.dat: chapter 2 cannot end: etat etat_0's outcome would end it, but there is no talk zone, so nobody is "
      "talked to");
}

TEST_F(CheckedGame, FindsFilesThatBreakTheEnginesLimits) {
  Bytes common = files.read("pretext.bin");
  common.resize(5);
  for (int n = 0; n < 9; ++n) common.insert(common.end(), {'a', 0x7F});
  files.write("pretext.bin", common);
  Bytes texts(5, 0);
  for (int n = 0; n < 112; ++n) texts.insert(texts.end(), {'a', 0x7F});
  files.write("texte3.bin", texts);
  Bytes tandy = files.read("T");
  tandy.resize(60);
  tandy[2] = 31;
  files.write("T", tandy);
  Bytes tune = files.read("music2.bin");
  tune.pop_back();  // its loop
  files.write("music2.bin", tune);
  files.write("music4.bin", {0, 0, 0, 0, 0, 0x84, 0xFF});
  files.write("prese5.bin", files.read("garde0.bin"));  // a whole screen where the scene goes
  Bytes story = files.read("str1.dat");
  story.resize(40);
  files.write("str1.dat", story);
  expect_finding("pretext.bin: 9 texts; the engine shows 11");
  expect_finding("texte3.bin: 112 texts; the engine numbers only the first 111");
  expect_finding("T: 60 bytes; the engine reads 64, the rest of the tables stay 0");
  expect_finding("T: table0[1]: 31 is no Tandy colour (0-15)");
  expect_finding("music2.bin: no loop (FFh) in the 800 bytes of the tune that the engine loads");
  expect_finding(
      "music4.bin: the tune comes to its loop without a note or a wait, and would be read again without end");
  expect_finding("prese5.bin: scene: 320 x 200; it must be 320 x 144");
  expect_finding(
      "str1.dat: the data fills only 450 of the 12464 bytes of the story tables; the rest keep chapter 0's bytes");
}

TEST_F(CheckedGame, FindsTheIndexShiftOfAColourByte7Fh) {
  files.write("texte2.bin", {0, 0, 0, 0, 0, 0x1F, 0x52, 0x4B, 'a', 0x1B, 0x7F, 'b', 0x7F});
  expect_finding(
      "texte2.bin: text_1: the colour code's byte 7Fh also ends the text in the message index, so every later "
      "text is numbered one more than it seems (byte 4)");
}

// A frame whose pixel stream an encoder ended with an empty literal: 00h 00h,
// then its two spare bytes, then the colour stream.
TEST_F(CheckedGame, FindsAPixelStreamEndingInAnEmptyLiteral) {
  Bytes image = files.read("image2.bin");
  const std::size_t frame = test::frame_at(image, 1);
  std::size_t place = frame + 3;
  for (int count = 0; count < (image[frame + 1] + 1) * 8 * (image[frame + 2] + 1);) {
    const int length = image[place] != 0 ? image[place] : image[place + 1];
    count += length;
    place += image[place] != 0 ? 2 : 2 + static_cast<std::size_t>(length);
  }
  image.insert(image.begin() + static_cast<std::ptrdiff_t>(place), {0, 0});
  image[place + 2] = 0xAB;
  image[place + 3] = 0xCD;
  files.write("image2.bin", image);
  expect_finding(
      "image2.bin: picture person_1: the pixel stream ends in an empty literal (00h 00h); the engine takes it "
      "for the two uninterpreted bytes and reads the colour stream two bytes early");
}

TEST_F(CheckedGame, FindsAFrameThatRunsPastTheEndOfItsFile) {
  Bytes image = files.read("image2.bin");
  image.pop_back();
  files.write("image2.bin", image);
  expect_finding(
      "image2.bin: picture person_1: the frame runs past the end of the file, where the engine reads what an "
      "earlier file left");
}

TEST_F(CheckedGame, FindsFramesTheEngineDoesNotDraw) {
  Bytes image = files.read("image3.bin");
  image[test::frame_at(image, 1) + 2] = 99;  // 800 rows
  files.write("image3.bin", image);
  expect_finding(
      "image3.bin: picture person_1: the engine does not draw this frame: it breaks the frame limits (at most 40 "
      "strips and 200 rows, pixel packets that add up to the frame, both streams inside the file)");
  expect_finding("str3.dat: person person_1, portrait: person_1 is a frame the engine does not draw");
}

// The example game with the captain's thanks leading back to his greeting
// instead of silencing him: his talk then never ends, and the sailor, who
// ends the chapter, waits for a flag only that talk sets.
void spoil_example_ending(const fs::path& folder) {
  fs::copy(test::example_source(), folder, fs::copy_options::recursive);
  for (int thanks = 0; thanks < 2; ++thanks) {
    test::replace_in_file(folder / "chapter0/story.toml", "goto = [\"captain:silent\", \"sailor_ready\"]",
                          "goto = [\"captain_hello\", \"sailor_ready\"]");
  }
}

// The example game's chapters can end; having two chapters, it has no last
// picture to look for.
TEST(Check, TheExampleGameEndsEveryChapter) {
  const studio::CheckResult result = studio::check(test::example_source(), {});
  EXPECT_TRUE(result.findings.empty()) << lines(result.findings);
  EXPECT_EQ(result.notes,
            std::vector<std::string>{
                "the game has 2 chapters and no chapter 6, whose last picture ends a game; none was looked for"});
}

TEST(Check, FindsAChapterThatCannotEnd) {
  test::TempFolder folder;
  spoil_example_ending(folder / "game");
  const studio::CheckResult result = studio::check(folder / "game", {});
  // Both outcomes that would end it wait for the sailor, whom the captain never lets the player turn to.
  const std::string captain =
      "chapter0/story.toml:" + std::to_string(test::line_of(folder / "game/chapter0/story.toml", "[[person]]")) +
      ": chapter 0 cannot end: ";
  const std::string why =
      " would end it, but the talk with person captain never ends: no choice taken makes it silent "
      "(\"captain:silent\"), so the player cannot turn to person sailor";
  EXPECT_EQ(result.findings, (std::vector<std::string>{captain + "etat sailor_waiting, choice 1" + why,
                                                       captain + "etat sailor_ready, choice 1" + why}));
}

// The bundled demo game, seven chapters to its last picture.
TEST(Check, TheDemoGameIsClean) {
  const studio::CheckResult result = studio::check(fs::path(VORN2_SOURCE_DIR) / "games/demo", {});
  EXPECT_TRUE(result.findings.empty()) << lines(result.findings);
  EXPECT_TRUE(result.notes.empty());
}

// The walkthrough of a finished game plays to its last picture and the Esc
// that ends it; one of a game without chapter 6 quits in its last chapter.
// Either way a state dump shows each chapter as it starts.
TEST(Walkthrough, PlaysTheDemoAndTheExampleGameThroughEveryChapter) {
  struct Game {
    fs::path sources;
    int chapters;
    int status;
  };
  for (const Game& game :
       {Game{fs::path(VORN2_SOURCE_DIR) / "games/demo", 7, 0}, Game{test::example_source(), 2, 0x1B}}) {
    SCOPED_TRACE(game.sources);
    const auto run = play_walkthrough(game.sources);
    EXPECT_EQ(run.status, game.status);
    for (int n = 0; n < game.chapters; ++n) EXPECT_EQ(run.state("chapter" + std::to_string(n) + ".json")["chapter"], n);
    EXPECT_EQ(run.engine->game.chapter, game.chapters - 1);
  }
}

// The demo's own walkthrough and the one the check finds both end the game
// on its last picture.
TEST(Walkthrough, AgreesWithTheDemosHandWrittenOne) {
  const fs::path demo = fs::path(VORN2_SOURCE_DIR) / "games/demo";
  std::ifstream in(demo / "walkthrough.script");
  const std::string hand_written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  test::TempFolder data;
  test::TempFolder saves;
  authoring::write_game(authoring::build_game(demo, {}), data.path());
  const auto by_hand = test::run_headless(data.path(), saves.path(), hand_written);
  const auto found = play_walkthrough(demo);
  for (const auto* run : {&by_hand, &found}) {
    EXPECT_EQ(run->status, 0);
    EXPECT_EQ(run->engine->game.chapter, 6);
    EXPECT_EQ(run->engine->game.shown_picture, 13);
  }
}

TEST(Walkthrough, TheCommandWritesNoneForAGameWithFindings) {
  test::TempFolder folder;
  const fs::path script = folder / "walkthrough.script";
  const test::ProgramRun clean =
      test::run_program("vorn2-studio", {"check", test::example_source().string(), "--walkthrough", script.string()});
  EXPECT_EQ(clean.status, 0) << clean.err;
  EXPECT_TRUE(fs::exists(script));
  fs::remove(script);
  spoil_example_ending(folder / "game");
  const test::ProgramRun spoilt =
      test::run_program("vorn2-studio", {"check", (folder / "game").string(), "--walkthrough", script.string()});
  EXPECT_EQ(spoilt.status, 1);
  EXPECT_FALSE(fs::exists(script));
  EXPECT_NE(spoilt.err.find("no walkthrough: the game does not check clean"), std::string::npos) << spoilt.err;
}

TEST(Check, ReportsTheFirstMistakeOfSourcesThatDoNotBuild) {
  test::TempFolder folder;
  fs::copy(test::example_source(), folder.path(), fs::copy_options::recursive);
  test::replace_in_file(folder / "chapter1/story.toml", "goto = \"hermit_map\"", "goto = \"hermit_mop\"");
  const studio::CheckResult result = studio::check(folder.path(), {});
  ASSERT_EQ(result.findings.size(), 1u);
  EXPECT_NE(result.findings.front().find("unknown etat \"hermit_mop\""), std::string::npos) << result.findings.front();
}

TEST(Check, TheCommandPrintsAFindingALineAndExitsWithOneForFindings) {
  test::TestGame game;
  test::write_seven_chapter_game(game);
  game.build();
  const test::ProgramRun clean = test::run_program("vorn2-studio", {"check", game.data().string()});
  EXPECT_EQ(clean.status, 0) << clean.out << clean.err;
  std::istringstream clean_lines(clean.out);
  for (std::string line; std::getline(clean_lines, line);) {
    EXPECT_NE(line.find(": warning: "), std::string::npos) << "warnings alone do not fail the check: " << line;
  }
  test::TempFolder broken;
  spoil_example_ending(broken / "game");
  const test::ProgramRun example = test::run_program("vorn2-studio", {"check", (broken / "game").string()});
  EXPECT_EQ(example.status, 1);
  EXPECT_TRUE(example.out.starts_with("chapter0/story.toml:4: chapter 0 cannot end: etat sailor_waiting, choice 1 "))
      << example.out;
  EXPECT_NE(example.err.find("note: the game has 2 chapters"), std::string::npos);
}

}  // namespace
}  // namespace vorn2
