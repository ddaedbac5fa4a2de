// What guides an author: the new game, the build's mistakes all at once, the
// checker's explanations and warnings, the story map and the walkthroughs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "authoring/author_error.h"
#include "authoring/game_builder.h"
#include "authoring/png_image.h"
#include "authoring_fixture.h"
#include "frontend/common/png_writer.h"
#include "platform/adapters/palette.h"
#include "studio/check_game.h"
#include "studio/new_game.h"
#include "studio/story_map.h"
#include "support/headless_run.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string lines(const std::vector<std::string>& all) {
  std::string text;
  for (const std::string& line : all) text += "  " + line + "\n";
  return text;
}

// The first of `all` that holds `part`, or "".
std::string line_with(const std::vector<std::string>& all, const std::string& part) {
  // A miss gives an empty string and no failure here; the callers compare the line's beginning
  // with a place that is never empty, so the miss fails there.
  const auto found = std::find_if(all.begin(), all.end(), [&](const std::string& l) { return has(l, part); });
  return found != all.end() ? *found : "";
}

// Replaces every `from` in `file`, of which there is one at least.
void replace_all(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = test::read_text(file);
  // ASSERT_TRUE leaves this function only, with the file unchanged; the caller runs on, in a test
  // already marked as failed.
  ASSERT_TRUE(has(text, from)) << from << " not in " << file;
  // The search goes on behind the text just put in, because `to` may contain `from`: one case
  // turns a goto line into itself plus a requires line, which would otherwise be found again
  // without end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  test::write_text(file, text);
}

// A new game's sources, for a test to change.
class NewGame : public ::testing::Test {
 protected:
  // Each test gets a fixture of its own, so it may change these sources without putting them back.
  NewGame() { studio::new_game(source()); }

  fs::path source() const { return folder / "game"; }
  fs::path file(const std::string& name) const { return source() / name; }
  void replace(const std::string& name, const std::string& from, const std::string& to) const {
    test::replace_in_file(file(name), from, to);
  }
  // "chapter0/story.toml:12: " where line 12 holds `marker`, or (a marker
  // "^name = ...") the table header right above that line.
  std::string at(const std::string& name, const std::string& marker) const {
    const bool header = marker.starts_with("^");
    const int line = test::line_of(file(name), header ? marker.substr(1) : marker) - (header ? 1 : 0);
    return name + ":" + std::to_string(line) + ": ";
  }

  test::TempFolder folder;
};

// Ties the checker to the engine: the sources must give no finding and no warning, and the scripts
// the checker writes must then drive the built game from its start into chapter 1. The main
// walkthrough is scripts[0], and the branch ones follow it.
TEST_F(NewGame, BuildsChecksCleanAndItsWalkthroughsPlayOnEveryAdapter) {
  studio::CheckOptions options;
  options.walkthrough = true;
  const studio::CheckResult checked = studio::check(source(), options);
  EXPECT_TRUE(checked.findings.empty()) << lines(checked.findings);
  EXPECT_TRUE(checked.warnings.empty()) << lines(checked.warnings);
  // The captain's map is a choice that matters: chapter 1 asks for its flag.
  ASSERT_GE(checked.branch_walkthroughs.size(), 1u);
  std::vector<std::string> scripts{checked.walkthrough};
  scripts.insert(scripts.end(), checked.branch_walkthroughs.begin(), checked.branch_walkthroughs.end());

  test::TempFolder data;
  authoring::write_game(authoring::build_game(source(), {}), data.path());
  for (const char letter : {'E', 'C', 'A', 'T', 'H'}) {
    for (const std::string& script : scripts) {
      test::TempFolder saves;
      const test::HeadlessRun run = test::run_headless(data.path(), saves.path(), script, {.letter = letter});
      EXPECT_EQ(run.status, 27) << letter << "\n" << script;  // chapter 1, which cannot end yet, quits
      EXPECT_EQ(run.engine->game.chapter, 1) << letter;
    }
  }
  // The walkthroughs differ in what the hermit says.
  const auto hermit_text = [&](const std::string& script) {
    test::TempFolder saves;
    return test::run_headless(data.path(), saves.path(), script).engine->game.last_text;
  };
  // The flag set or left unset in chapter 0 has to reach chapter 1 for the hermit's last text to
  // differ.
  EXPECT_NE(hermit_text(scripts[0]), hermit_text(scripts[1]));
}

TEST_F(NewGame, RefusesAFolderThatHoldsFiles) {
  EXPECT_NE(test::author_error([&] { studio::new_game(source()); }).find("is not an empty folder"), std::string::npos);
  const test::ProgramRun run = test::run_program("vorn2-studio", {"new", source().string()});
  EXPECT_EQ(run.status, 1);
}

// Why a chapter cannot end: the outcome that would end it, what blocks it, and its line.
TEST_F(NewGame, TheCheckSaysWhyAChapterCannotEnd) {
  const std::string story = "chapter0/story.toml";
  // Each case changes one thing in a story that can end. An empty marker means that the finding
  // names the file without a line, since what is missing is nowhere in it.
  const struct {
    std::string from;
    std::string to;
    std::string marker;  // the line the finding names
    std::string why;
  } cases[] = {
      {"goto = \"sailor:end_chapter\"", "goto = \"sailor:end_chapter\"\n    requires = [\"turn_2\"]",
       "requires = [\"turn_2\"]",
       "etat sailor_ready, choice 1 would end it, but etat sailor_ready, choice 1 requires flag \"turn_2\", which "
       "nothing in the game sets"},
      {"confirm = { area = [48, 176, 79, 191] }\n", "", "[zones]",
       "etat sailor_ready, choice 1 would end it, but there is no confirm zone, so no choice is taken"},
      {"meet = { area = [136, 40, 231, 103], persons = [\"captain\", \"sailor\"] }\n", "", "[zones]",
       "there is no meet zone, so nobody is met"},
      {"talk = { area = [8, 144, 39, 183] }\n", "", "[zones]", "there is no talk zone, so nobody is talked to"},
      {"goto = [\"captain:silent\", \"sailor_ready\"]", "goto = [\"captain_hello\", \"sailor_ready\"]",
       "^name = \"captain\"",
       "the talk with person captain never ends: no choice taken makes it silent (\"captain:silent\"), so the player "
       "cannot turn to person sailor"},
      {"goto = \"sailor:end_chapter\"", "goto = \"sailor:silent\"", "",
       "no choice's outcome ends it: give one a \"PERSON:end_chapter\" in its goto or otherwise"},
  };
  const std::string original = test::read_text(file(story));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Puts back the edit of the case before, so that each case breaks one thing alone.
    test::write_text(file(story), original);
    // Every occurrence is changed, as a single goto left over could still end the chapter.
    replace_all(file(story), c.from, c.to);
    const std::vector<std::string> findings = studio::check(source(), {}).findings;
    const std::string place = c.marker.empty() ? story + ": " : at(story, c.marker);
    const std::string found = line_with(findings, c.why);
    // What stands before "chapter 0 cannot end" must be the place and nothing else. Without those
    // words find gives npos and the whole line is compared, which fails as well.
    EXPECT_EQ(found.substr(0, found.find("chapter 0 cannot end")), place) << lines(findings);
  }
}

// What builds and plays but is likely a slip: one case each.
TEST_F(NewGame, TheCheckWarnsOfLikelySlips) {
  // The marker is looked up in the file that is edited. The first case leaves `what` empty because
  // its edit is in texts.txt and its warning names story.toml, so both are put together in the
  // loop. In the overlap case meet's right edge moves from 231 to 260, into picture_1 at x
  // 244-283, y 12-51; as meet starts at y 40, they share x 244-260, y 40-51.
  const struct {
    std::string file;
    std::string from;
    std::string to;
    std::string marker;  // the line the warning names
    std::string what;
  } cases[] = {
      {"chapter0/texts.txt", "capitaine de ce port.", "capitaine de ce port.\nUn\nDeux\nTrois\nQuatre",
       "@captain_hello", ""},
      {"chapter0/texts.txt", "capitaine de ce port.", "# le port\ncapitaine de ce port.", "# le port",
       "this line starts with #, so it is a comment and not a line of the text"},
      {"chapter0/texts.txt", "@leave", "@spare_words\n{at 18 10}Rien.\n\n@leave", "@spare_words",
       "text spare_words: no etat, choice or zone shows it"},
      {"chapter0/story.toml", "[[person]]\nname = \"sailor\"",
       "  [[person.etat]]\n  name = \"captain_lost\"\n  text = \"thanks\"\n\n[[person]]\nname = \"sailor\"",
       "^name = \"captain_lost\"", "etat captain_lost: never shown: no road of the chapter reaches it"},
      {"chapter0/story.toml", "picture_1 = { area = [244, 12, 283, 51]", "picture_1 = { area = [10, 150, 30, 170]",
       "picture_1 = {", "zone picture_1: never chosen"},
      {"chapter1/story.toml", "requires = [\"knows_the_map\"]", "requires = [\"has_boat\"]",
       "requires = [\"has_boat\"]",
       "etat hermit_hello, choice 1: requires flag \"has_boat\", which nothing in the game sets"},
      {"chapter0/story.toml", "area = [136, 40, 231, 103]", "area = [136, 40, 260, 103]", "picture_1 = {",
       "zone picture_1: overlaps zone meet (x 244-260, y 40-51); where they overlap the pointer chooses meet"},
      {"chapter0/story.toml", "  name = \"captain_boat\"\n",
       "  name = \"captain_boat\"\n  picture = \"map\"\n  at = [40, 150]\n", "^name = \"captain_boat\"",
       "etat captain_boat: the picture map (x 40-71, y 150-189) covers the previous_choice button"},
  };
  // Declares has_boat but lets nothing set it, so the case that requires it meets an unset flag
  // and not an unknown name. The next line makes sure that this alone brings no warning.
  test::replace_in_file(file("game.toml"), "flags = [\"knows_the_map\"]", "flags = [\"knows_the_map\", \"has_boat\"]");
  ASSERT_TRUE(studio::check(source(), {}).warnings.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    const std::string original = test::read_text(file(c.file));
    replace(c.file, c.from, c.to);
    const std::vector<std::string> warnings = studio::check(source(), {}).warnings;
    // The text window's rows 18-23 run into the choice at row 22.
    const std::string what = c.what.empty() ? "etat captain_hello: its text (rows 18-23) runs into the row 22 of "
                                              "choice 1's text (ask_map), which is printed over it"
                                            : c.what;
    const std::string found = line_with(warnings, what);
    const std::string place =
        c.what.empty() ? at("chapter0/story.toml", "^name = \"captain_hello\"") : at(c.file, c.marker);
    // The 9 is the length of "warning: ", so the comparison covers the place and the kind of
    // message, with nothing between them.
    EXPECT_EQ(found.substr(0, place.size() + 9), place + "warning: ") << lines(warnings);
    test::write_text(file(c.file), original);
  }
}

// Three mistakes in three files have to come out of one build, in the order chapter 0's texts, its
// story, chapter 1's story, with a near name suggested for the two misspelt words.
TEST_F(NewGame, TheBuildReportsEveryMistakeUpToItsLimit) {
  replace("chapter0/texts.txt", "Bonjour !", "Écoutez !");
  replace("chapter0/story.toml", "text = \"captain_boat\"", "text = \"captain_boot\"");
  replace("chapter1/story.toml", "text = \"hermit_map\"", "txet = \"hermit_map\"");
  try {
    authoring::build_game(source(), {});
    FAIL() << "built";
  } catch (const authoring::AuthorErrors& e) {
    ASSERT_EQ(e.lines.size(), 3u) << lines(e.lines);
    EXPECT_TRUE(has(e.lines[0], "the font has no character 'É'")) << e.lines[0];
    EXPECT_TRUE(has(e.lines[1], "unknown text \"captain_boot\"; did you mean \"captain_boat\"?")) << e.lines[1];
    EXPECT_TRUE(has(e.lines[2], "txet: unknown field; did you mean \"text\"?")) << e.lines[2];
  }
  std::string many;
  for (int n = 0; n < 40; ++n) many += "@bad_" + std::to_string(n) + "\n{at 18 10}Œil\n";
  test::write_text(file("chapter1/texts.txt"), many);
  try {
    authoring::build_game(source(), {});
    FAIL() << "built";
  } catch (const authoring::AuthorErrors& e) {
    // LIMIT mistakes are listed and one closing line counts the rest. That number is left
    // unchecked; the three earlier mistakes are still in the sources beside these 40.
    ASSERT_EQ(e.lines.size(), authoring::MistakeList::LIMIT + 1);
    EXPECT_TRUE(e.lines.back().starts_with("... and ")) << e.lines.back();
    EXPECT_TRUE(e.lines.back().ends_with(" more mistakes")) << e.lines.back();
  }
}

// ’, the no-break space and œ: the message offers what the font has, and
// --typography writes it.
TEST_F(NewGame, TypographicCharactersGetTheFontsStandIns) {
  const std::string texts = "chapter0/texts.txt";
  // The baseline needs the same sentence in plain characters, with œ as oe, so this goes in before
  // the typographic forms and has to build.
  replace(texts, "Avez-vous une carte ?", "Un coeur, une carte ?");
  // Returns a copy, as the file belongs to a temporary game that is gone after this statement.
  const auto texts_file = [&](const authoring::BuildOptions& options) {
    return authoring::build_game(source(), options).files.at("texte0.bin");
  };
  const std::vector<std::uint8_t> plain = texts_file({});
  replace(texts, "l'île", "l\u2019île");
  replace(texts, "Bonjour !", "Bonjour\u00a0!");
  replace(texts, "Un coeur", "Un c\u0153ur");
  // Without the option the characters are mistakes; with it the built file must equal the plain
  // one byte for byte.
  const std::string error = test::author_error([&] { authoring::build_game(source(), {}); });
  EXPECT_TRUE(has(error, "'\u2019' (U+2019); write ''' (build with --typography to replace them all)")) << error;
  authoring::BuildOptions typography;
  typography.typography = true;
  EXPECT_EQ(texts_file(typography), plain);
}

// An RGB picture of exact palette colours builds as its indexed twin does.
TEST_F(NewGame, RgbPicturesOfTheLogicalColoursBuildAsIndexedOnes) {
  // Built first, because title.png is overwritten below.
  const std::vector<std::uint8_t> indexed = authoring::build_game(source(), {}).files.at("garde0.bin");
  const authoring::Image title = authoring::read_picture_png(file("title.png"), authoring::usual_colours());
  RgbImage rgb{title.width, title.height, 1.0, {}};
  for (const std::uint8_t colour : title.pixels) {
    // Three bytes a pixel, red, green, blue, row after row; the index further down counts on that.
    for (const std::uint8_t c : {STANDARD_PALETTE[colour].r, STANDARD_PALETTE[colour].g, STANDARD_PALETTE[colour].b}) {
      rgb.rgb.push_back(c);
    }
  }
  write_png(file("title.png"), rgb);
  EXPECT_EQ(authoring::build_game(source(), {}).files.at("garde0.bin"), indexed);

  // Only the red byte changes. In a picture 320 pixels wide the index would be 3 * (2 * 320 + 5) =
  // 1935.
  rgb.rgb[3 * (2 * title.width + 5)] = 0xFE;  // pixel (5, 2) nearly light red, or nearly black
  write_png(file("title.png"), rgb);
  const std::string error = test::author_error([&] { authoring::build_game(source(), {}); });
  EXPECT_TRUE(has(error, "1 pixels are no logical colour")) << error;
  EXPECT_TRUE(has(error, "(5, 2) #fe")) << error;
  EXPECT_TRUE(has(error, "the nearest is logical colour")) << error;
}

// The map of the demo and of the example as Graphviz lays them out.
TEST(StoryMap, DrawsTheChaptersPersonsEtatsAndEnds) {
  test::TempFolder folder;
  const struct {
    fs::path game;
    std::string etat;
  } games[] = {{fs::path(VORN2_SOURCE_DIR) / "games/demo", "jules_hello"}, {test::example_source(), "captain_hello"}};
  for (const auto& game : games) {
    const fs::path svg = folder / (game.etat + ".svg");
    const test::ProgramRun run =
        test::run_program("vorn2-studio", {"check", game.game.string(), "--map", svg.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string map = test::read_text(svg);
    EXPECT_TRUE(map.starts_with("<?xml")) << map.substr(0, 80);
    for (const std::string& part :
         std::vector<std::string>{"<svg", "Chapter 0", "Chapter 1", "person ", game.etat, "end of chapter 0", "meet"}) {
      EXPECT_TRUE(has(map, part)) << game.game << " has no " << part;
    }
    // Every etat of both games has to be reachable, so this mark on a map means a wrong search for
    // roads or a changed game.
    EXPECT_FALSE(has(map, "never shown")) << game.game;
  }
}

TEST(StoryMap, MarksWhatIsNeverReachedAndWhyAChapterCannotEnd) {
  test::TempFolder folder;
  fs::copy(test::example_source(), folder.path(), fs::copy_options::recursive);
  // The goto still names the chapter's end but now asks for a flag that nothing sets, so the
  // choice is never taken and the chapter cannot end.
  replace_all(folder / "chapter0/story.toml", "goto = \"sailor:end_chapter\"",
              "goto = \"sailor:end_chapter\"\n    requires = [\"turn_2\"]");
  const fs::path dot = folder / "map.dot";
  studio::CheckOptions options;
  options.map = true;
  const studio::CheckResult result = studio::check(folder.path(), options);
  EXPECT_TRUE(has(result.map, "cannot end: ")) << result.map;
  EXPECT_TRUE(has(result.map, "requires flag \\\"turn_2\\\"")) << result.map;
  EXPECT_TRUE(has(result.map, "style=dashed")) << result.map;  // the choice never taken

  // Without Graphviz the map says what it needs; the graph itself needs nothing.
  const std::string path = getenv("PATH");
  // Points PATH at a folder that does not exist, so dot cannot be found. PATH belongs to the whole
  // process, so it is put back before the checks and the tests that follow.
  setenv("PATH", (folder / "nothing").c_str(), 1);
  // The runtime_error of write_story_map is wrapped in an AuthorError that carries its message,
  // the form author_error is used with in the other tests.
  const std::string error = test::author_error([&] {
    try {
      studio::write_story_map(result.map, folder / "map.svg");
    } catch (const std::runtime_error& e) {
      throw authoring::AuthorError({}, e.what());
    }
  });
  // Still without dot on the PATH: the .dot ending asks for the graph's text itself, which is
  // compared with result.map below.
  studio::write_story_map(result.map, dot);
  setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(has(error, "needs the dot program of Graphviz")) << error;
  EXPECT_EQ(test::read_text(dot), result.map);
}

}  // namespace
}  // namespace vorn2
