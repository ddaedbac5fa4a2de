/*
 * Spoils a private copy of the example game, builds it, and checks the message the failed build
 * gives its author. A test edits or replaces source files through the fixture, then compares the
 * error's text and, for mistakes that sit on a line, its file and line. The expected line is
 * looked up in the spoilt file itself, so the spoiling has to come before the check. Builds are
 * expected to stop at one error, so a test that makes several mistakes in a row restores or
 * rewrites the earlier file first. A few tests also build successfully, to compare the files or
 * the report.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "authoring/game_builder.h"
#include "authoring/png_image.h"
#include "authoring_fixture.h"
#include "platform/adapters/palette.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

namespace fs = std::filesystem;

// A copy of the example game's sources, for a test to spoil.
class AuthorMistakes : public ::testing::Test {
 protected:
  AuthorMistakes() { fs::copy(test::example_source(), source(), fs::copy_options::recursive); }

  // A subfolder that does not exist until the constructor's recursive copy creates it.
  fs::path source() const { return folder / "game"; }
  fs::path file(const std::string& name) const { return source() / name; }

  // The build's error, which must begin "name:line: " where line holds `marker`.
  std::string error_at(const std::string& name, const std::string& marker) {
    // When the build throws no AuthorError this is empty and a failure is already recorded; the
    // place check below then fails as well.
    const std::string error = test::author_error([&] { authoring::build_game(source(), {}); });
    const std::string place = file(name).string() + ":" + std::to_string(test::line_of(file(name), marker)) + ": ";
    EXPECT_TRUE(error.starts_with(place)) << error << "\nexpected the place " << place;
    // substr throws when it starts past the end, so the cut is held to the error's length: an
    // error shorter than the place gives an empty string, and the caller's own check still runs.
    return error.substr(std::min(error.size(), place.size()));
  }

  // A chapter 0 of `persons` persons of `etats` etats each, every etat with a
  // text, and `extra` lines added to each etat.
  void generate_chapter(int persons, int etats, const std::string& extra = "") {
    // Names are built from the numbers, e<person>_<etat>, so they stay unique across the chapter
    // and a test can work out which etat crosses a limit. `extra` follows an etat's own fields and
    // must end in a newline, since the next table header is written straight after it.
    std::string story;
    // One text serves every etat, so the number of etats can grow without touching the limit on
    // texts.
    std::string texts = "@t\n{at 18 10}x\n";
    for (int p = 0; p < persons; ++p) {
      story += "[[person]]\nname = \"p" + std::to_string(p) + "\"\nportrait = \"captain.png\"\n";
      for (int n = 0; n < etats; ++n) {
        story +=
            "[[person.etat]]\nname = \"e" + std::to_string(p) + "_" + std::to_string(n) + "\"\ntext = \"t\"\n" + extra;
      }
    }
    test::write_text(file("chapter0/story.toml"), story);
    test::write_text(file("chapter0/texts.txt"), texts);
  }

  // Built before the constructor's body runs, as all members are, so the copy made there already
  // has a folder to go to.
  test::TempFolder folder;
};

TEST_F(AuthorMistakes, UnknownNamesAreNamedWithTheirPlace) {
  const struct {
    const char* from;
    const char* to;
    const char* says;
  } cases[] = {
      {"text = \"captain_ship\"", "text = \"captain_shop\"", "etat captain_ship, text: unknown text \"captain_shop\""},
      {"goto = \"captain_sea\"", "goto = \"captain_see\"",
       "etat captain_hello, choice 2, goto: unknown etat \"captain_see\""},
      {"sets = [\"met_the_captain\"]", "sets = [\"met_captain\"]",
       "etat captain_hello, sets: unknown flag \"met_captain\""},
      {"picture = \"ship\"", "picture = \"boat\"", "etat captain_ship, picture: unknown picture \"boat\""},
      {"persons = [\"captain\", \"sailor\"]", "persons = [\"captain\", \"sailer\"]",
       "zones, meet, persons: unknown person \"sailer\""},
      {"goto = \"sailor:end_chapter\"", "goto = \"sailor:end\"",
       "etat sailor_waiting, choice 1, goto: \"sailor:end\": after the person comes silent or end_chapter"},
      {"  text = \"captain_hello\"", "  txet = \"captain_hello\"", "etat captain_hello, txet: unknown field"},
  };
  for (const auto& c : cases) {
    // Each case starts from the unspoilt story; otherwise the mistake of the case before would
    // still be there to be reported.
    fs::copy(test::example_source() / "chapter0" / "story.toml", file("chapter0/story.toml"),
             fs::copy_options::overwrite_existing);
    test::replace_in_file(file("chapter0/story.toml"), c.from, c.to);
    // The replacement text is itself the marker: it is what now stands on the faulty line.
    const std::string error = error_at("chapter0/story.toml", c.to);
    EXPECT_TRUE(error.starts_with(c.says)) << error;
  }
}

TEST_F(AuthorMistakes, FlagsOutsideWhatTheStoryCanSetAreRefused) {
  // meet_used is a known name, so this is not the unknown flag error: it stands for flag 0, below
  // the 1-49 that a story may set.
  test::replace_in_file(file("chapter0/story.toml"), "sets = [\"met_the_captain\"]", "sets = [\"meet_used\"]");
  EXPECT_EQ(error_at("chapter0/story.toml", "meet_used"),
            "etat captain_hello, sets: flag \"meet_used\" (0) cannot be set; the story sets only flags 1-49");
  // One flag a line, f0 to f30, so that the error's line tells which flag is too many. Flags 20-49
  // give 30 places, f0 to f29 fill them, and f30 is the 31st.
  std::string flags = "flags = [";
  for (int n = 0; n < 31; ++n) flags += "\n  \"f" + std::to_string(n) + "\",";
  // The story still sets meet_used from the step above, so this also expects a mistake in
  // game.toml to be reported ahead of one in the story.
  test::write_text(file("game.toml"), flags + "\n]\n");
  EXPECT_EQ(error_at("game.toml", "\"f30\""), "flags: 31 story flags; the story can set only flags 20-49, room for 30");
}

// The marker is given apart from the replacement because the line reported is not always the one
// changed: a ship moved to x = 300 is reported at its picture line, as 300 + 64 = 364 passes the
// width of 320. Sets and clears count together, so 2 sets and 4 clears make 6 effects.
TEST_F(AuthorMistakes, LimitsExceededGiveTheFigure) {
  const struct {
    const char* from;
    const char* to;
    const char* marker;
    const char* says;
  } cases[] = {
      {"requires = [\"met_the_captain\"]",
       "requires = [\"turn_1\", \"turn_2\", \"turn_3\", \"turn_4\", \"turn_5\", \"turn_6\"]", "turn_6",
       "etat sailor_waiting, requires: 6 required flags; the limit is 5"},
      {"sets = [\"picture_1_open\", \"knows_the_way\"]",
       "sets = [\"picture_1_open\", \"knows_the_way\"]\n  clears = [\"turn_1\", \"turn_2\", \"turn_3\", \"turn_4\"]",
       "sets = [\"picture_1_open\"", "etat captain_sea, sets and clears: 6 flag effects; the limit is 5"},
      {"  { picture = \"gull_1\", at = [88, 16] },",
       "  { picture = \"gull_1\", at = [88, 16] }, { picture = \"gull_2\", at = [0, 0] }, { picture = \"gull_1\", at = "
       "[0, 0] },"
       " { picture = \"gull_1\", at = [0, 0] },",
       "frames = [", "animation gulls, frames: 6 frames; the limit is 5"},
      {"confirm = { area = [48, 176, 79, 191] }", "confirm = { area = [48, 192, 79, 199] }",
       "confirm =", "zones, confirm, area: the pointer never reaches this area"},
      {"at = [128, 40]", "at = [300, 40]", "picture = \"ship\"",
       "etat captain_ship, picture: the picture (64 x 32) at (300, 40) runs off the 320 x 200 screen"},
      {"at = [128, 40]", "at = [2147483647, 40]", "at = [2147483647",
       "etat captain_ship, at: a position is -32768..32767"},
  };
  for (const auto& c : cases) {
    fs::copy(test::example_source() / "chapter0" / "story.toml", file("chapter0/story.toml"),
             fs::copy_options::overwrite_existing);
    test::replace_in_file(file("chapter0/story.toml"), c.from, c.to);
    const std::string error = error_at("chapter0/story.toml", c.marker);
    EXPECT_TRUE(error.starts_with(c.says)) << error;
  }
}

TEST_F(AuthorMistakes, TableLimitsExceededGiveTheFigure) {
  generate_chapter(21, 1);
  EXPECT_EQ(error_at("chapter0/story.toml", "[[person]]"), "person: 21 persons; the limit is 20");
  // Twenty persons are just allowed, but 20 x 6 = 120 etats are not. Counting from 0, e18_2 is
  // etat 18 x 6 + 2 = 110, the first one past the 110 that fit.
  generate_chapter(20, 6);
  EXPECT_EQ(error_at("chapter0/story.toml", "name = \"e18_2\""),
            "etat e18_2: more than 110 etats in the chapter; the limit is 110");
  // 110 etats, each with flags, effects and two texts: the packed tables pass 2000 bytes.
  generate_chapter(10, 11,
                   "requires = [\"turn_1\", \"turn_2\", \"turn_3\", \"turn_4\", \"turn_5\"]\n"
                   "sets = [\"turn_6\", \"turn_7\", \"turn_8\", \"turn_9\", \"picture_1_open\"]\n"
                   "blocked_text = \"t\"\n");
  // Five required flags and five effects are the most an etat may have, and 10 x 11 is the most
  // etats, so no single limit is broken and only the packed size can fail. That belongs to no
  // line, so error_at does not fit here.
  const std::string error = test::author_error([&] { authoring::build_game(source(), {}); });
  EXPECT_TRUE(error.starts_with(file("chapter0/story.toml").string() + ": the story data packs to ")) << error;
  // Only the start and end of the message are compared, which leaves the exact packed size free to
  // change.
  EXPECT_TRUE(error.ends_with(" bytes; the limit is 2000")) << error;

  // Back to a tiny chapter, so that the packed size no longer fails and the animations are the
  // only thing over a limit.
  generate_chapter(1, 1);
  std::string animations;
  for (int n = 0; n < 13; ++n)
    animations += "[[animation]]\nname = \"a" + std::to_string(n) + "\"\nframes = [{ picture = \"p0\" }]\n";
  test::write_text(file("chapter0/story.toml"), test::read_text(file("chapter0/story.toml")) + animations);
  EXPECT_EQ(error_at("chapter0/story.toml", "[[animation]]"), "animation: 13 animations; the limit is 12");

  // Chapter 0 must be valid again, or its 13 animations would be reported instead of the texts of
  // chapter 1.
  generate_chapter(1, 1);

  std::string texts;
  // Numbered from 0, so t110 is the 111th text and t111 the first too many.
  for (int n = 0; n < 112; ++n) texts += "@t" + std::to_string(n) + "\nx\n";
  test::write_text(file("chapter1/texts.txt"), texts);
  EXPECT_EQ(error_at("chapter1/texts.txt", "@t111"), "t111: 112 texts; a chapter has at most 111");
}

TEST_F(AuthorMistakes, ACellWithThreeColoursIsNamedUnlessFitted) {
  authoring::Image ship = authoring::read_picture_png(file("chapter0/ship.png"), authoring::usual_colours());
  // Both pixels lie in the cell x 8-15 of row 3. Colours 4 and 5 beside the one already there make
  // three.
  ship.at(9, 3) = 4;
  ship.at(10, 3) = 5;
  test::write_indexed_png(file("chapter0/ship.png"), ship);
  const std::string error = test::author_error([&] { authoring::build_game(source(), {}); });
  EXPECT_EQ(error,
            file("chapter0/ship.png").string() +
                ": cell x 8-15, y 3: the 8 x 1 cell has 3 colours; a cell may have two (build with --fit to keep "
                "its two commonest)");
  // The same spoilt picture builds with fit set, and the report says how many cells were changed,
  // here the one.
  const authoring::BuiltGame fitted = authoring::build_game(source(), {.fit = true});
  EXPECT_NE(std::find(fitted.report.begin(), fitted.report.end(),
                      file("chapter0/ship.png").string() + ": 1 cells fitted to two colours"),
            fitted.report.end());
}

TEST_F(AuthorMistakes, AFloatWhereAWholeNumberBelongsIsRefused) {
  test::replace_in_file(file("chapter0/story.toml"), "talk = { area = [8, 144, 39, 183] }",
                        "talk = { area = [1e300, 144, 39, 183] }");
  EXPECT_NE(error_at("chapter0/story.toml", "1e300").find("area"), std::string::npos);
  // Without the restored story its 1e300 would still be there to fail the next build, which is
  // meant to fail on colours.toml.
  fs::copy(test::example_source() / "chapter0" / "story.toml", file("chapter0/story.toml"),
           fs::copy_options::overwrite_existing);
  test::replace_in_file(file("colours.toml"), "table0 = [0, 1, 2, 3,", "table0 = [0, 1, 2, 3e60,");
  EXPECT_NE(error_at("colours.toml", "3e60").find("an adapter colour is a number 0-15"), std::string::npos);
}

TEST_F(AuthorMistakes, MalformedLinesMissingFilesAndWrongSizesAreNamed) {
  test::replace_in_file(file("chapter0/story.toml"), "[[picture]]\nname = \"ship\"", "[[picture]]\nname == \"ship\"");
  EXPECT_TRUE(error_at("chapter0/story.toml", "name ==").starts_with("malformed line: "));
  fs::copy(test::example_source() / "chapter0" / "story.toml", file("chapter0/story.toml"),
           fs::copy_options::overwrite_existing);

  // Only the height is wrong, 136 rows for 144. A wrong size or a missing file has no line, so the
  // whole message is compared instead of going through error_at.
  test::write_indexed_png(file("chapter1/scene.png"), test::flat_image(320, 136, 1));
  EXPECT_EQ(test::author_error([&] { authoring::build_game(source(), {}); }),
            file("chapter1/scene.png").string() + ": size: is 320 x 136; it must be 320 x 144");
  fs::copy(test::example_source() / "chapter1" / "scene.png", file("chapter1/scene.png"),
           fs::copy_options::overwrite_existing);
  fs::remove(file("chapter1/tune.txt"));
  EXPECT_EQ(test::author_error([&] { authoring::build_game(source(), {}); }),
            file("chapter1/tune.txt").string() + ": missing: the game needs this file");
}

TEST_F(AuthorMistakes, EndingTheChapterThroughTheTalkingPersonMustNotRunAnotherEtat) {
  // The talk goes on with etat first + 98 = 98, which exists among 100.
  generate_chapter(2, 50, "[[person.etat.choice]]\ngoto = \"p0:end_chapter\"\n");
  // Person p0 owns etats 0-49 and p1 owns 50-99, so etat 98 is e1_48, in another person's talk.
  // The choice is in every etat, and the first, e0_0, is the one reported.
  EXPECT_TRUE(error_at("chapter0/story.toml", "goto = \"p0:end_chapter\"")
                  .starts_with("etat e0_0, choice 1, goto: ending the chapter through the person who is talking would "
                               "next run etat 98"));
}

TEST_F(AuthorMistakes, AFolderWhereASourceFileGoesIsNamedLikeAMissingFile) {
  for (const char* name :
       {"game.toml", "common.txt", "colours.toml", "title.png", "verbatim.toml", "chapter0/story.toml",
        "chapter0/texts.txt", "chapter0/tune.txt", "chapter0/panel.png", "chapter0/verbatim.toml"}) {
    // A fresh copy for each name, so that the folders put in place for earlier names do not get
    // reported first.
    test::TempFolder spoiled;
    fs::copy(test::example_source(), spoiled.path(), fs::copy_options::recursive);
    // The file has to go first: a directory cannot be created under a name that a file holds.
    fs::remove(spoiled / name);
    fs::create_directory(spoiled / name);
    EXPECT_EQ(test::author_error([&] { authoring::build_game(spoiled.path(), {}); }),
              (spoiled / name).string() + ": a folder, where the game needs a file");
  }
  // The reverse mistake, a plain file under a chapter folder's name. The example has only chapters
  // 0 and 1, so the name is free, and it is noticed although there is no chapter 2.
  test::write_text(file("chapter3"), "");
  EXPECT_EQ(test::author_error([&] { authoring::build_game(source(), {}); }),
            file("chapter3").string() + ": not a folder, where a chapter's folder goes");
}

TEST_F(AuthorMistakes, PicturesOutsideTheChapterFolderAreRefused) {
  const std::string outside = " lies outside the chapter folder: name it relative to the folder, without \"..\"";
  const std::string absolute = file("chapter1/hermit.png").string();
  // Three ways out of the folder: a leading "..", an absolute path, and a ".." behind a "./",
  // which a look at the first characters alone would miss.
  for (const std::string& path : {std::string("../chapter1/hermit.png"), absolute, std::string("./../title.png")}) {
    fs::copy(test::example_source() / "chapter0" / "story.toml", file("chapter0/story.toml"),
             fs::copy_options::overwrite_existing);
    test::replace_in_file(file("chapter0/story.toml"), "file = \"map.png\"", "file = \"" + path + "\"");
    EXPECT_EQ(error_at("chapter0/story.toml", path), "picture map, file: the picture file " + path + outside);
  }
}

// The ship drawn with the palette entries in another order: entry e holds
// the colour of logical colour order[e].
void write_reordered(const fs::path& file, const authoring::Image& image, const std::array<int, 16>& order,
                     std::vector<Rgb> palette = {STANDARD_PALETTE.begin(), STANDARD_PALETTE.end()}) {
  // The inverse of `order`, which must hold each of 0-15 once. With the reversed order, order[0] =
  // 15 gives entry_of[15] = 0: a pixel of colour 15 is stored as 0, and entry 0 gets the colour of
  // 15, so the picture looks the same.
  std::array<int, 16> entry_of{};
  std::vector<Rgb> reordered(16);
  for (int e = 0; e < 16; ++e) {
    entry_of[static_cast<std::size_t>(order[static_cast<std::size_t>(e)])] = e;
    reordered[static_cast<std::size_t>(e)] = palette[static_cast<std::size_t>(order[static_cast<std::size_t>(e)])];
  }
  test::write_indexed_png(
      file, image.width, image.height, [&](int x, int y) { return entry_of[image.at(x, y)]; }, reordered);
}

TEST_F(AuthorMistakes, PaletteEntriesStandForTheLogicalColoursOfTheirColours) {
  // The yardstick: reordering a palette must leave every built file as it was.
  const authoring::BuiltGame before = authoring::build_game(source(), {});
  const authoring::Image ship = authoring::read_picture_png(file("chapter0/ship.png"), authoring::usual_colours());
  const std::array<int, 16> reversed{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  write_reordered(file("chapter0/ship.png"), ship, reversed);
  EXPECT_TRUE(authoring::build_game(source(), {}).files == before.files) << "the usual colours in another order";

  // A chapter whose EGA table shows colour 6 as a checkerboard of light red
  // and white: a palette in those colours, as extract writes it, in another order.
  test::replace_in_file(file("colours.toml"), "table1 = [0, 1, 2, 3, 4, 5, 6,",
                        "table1 = [0, 1, 2, 3, 4, 5, [12, 15],");
  // A new yardstick, since the changed table alters what is built. The ship is still the reversed
  // one in the usual colours, so those are also shown to be accepted beside the chapter's EGA
  // colours.
  const authoring::BuiltGame pale = authoring::build_game(source(), {});
  std::vector<Rgb> ega(STANDARD_PALETTE.begin(), STANDARD_PALETTE.end());
  // The even mix of light red #ff5555 and white #ffffff: (0x55 + 0xFF) / 2 = 0xAA for green and
  // blue.
  ega[6] = {0xFF, 0xAA, 0xAA};
  write_reordered(file("chapter0/ship.png"), ship, {0, 1, 2, 3, 4, 5, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15}, ega);
  EXPECT_TRUE(authoring::build_game(source(), {}).files == pale.files) << "the chapter's EGA colours in another order";

  // Colour 6 shown as light red, like colour 12: entry 5 in that colour says neither.
  test::replace_in_file(file("colours.toml"), "[12, 15],", "12,");
  ega[6] = STANDARD_PALETTE[12];
  // Colours 5 and 6 change places, so the light red of colour 6 lands at entry 5. Its position
  // matches neither 6 nor 12, the two colours it could mean, and so cannot settle which.
  write_reordered(file("chapter0/ship.png"), ship, {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15}, ega);
  EXPECT_EQ(test::author_error([&] { authoring::build_game(source(), {}); }),
            file("chapter0/ship.png").string() +
                ": palette entry 5: #ff5555 is the colour of logical colours 6 and 12; put it at the entry of the "
                "one it stands for");

  // Entry 1 is used by column 0 alone, the rest being black. From #123456, #555555 differs by 67,
  // 33 and 1 in red, green and blue, and black by 18, 52 and 86, so the error suggests colour 8.
  test::write_indexed_png(file("chapter0/ship.png"), ship.width, ship.height, [](int x, int) { return x == 0 ? 1 : 0; },
                          {{0, 0, 0}, {0x12, 0x34, 0x56}});
  EXPECT_EQ(test::author_error([&] { authoring::build_game(source(), {}); }),
            file("chapter0/ship.png").string() +
                ": palette entry 1: #123456 is the colour of no logical colour, neither in the chapter's EGA colours "
                "nor among the usual sixteen; the nearest is logical colour 8 (#555555)");
}

}  // namespace
}  // namespace vorn2
