/*
 * Compiles a very small chapter story and checks the rules that differ between chapter 6 and the
 * others. compile_ending writes the sources to a temporary folder and returns the compiled story,
 * with the zone's contents and the chapter number left to the test. One test reads the resulting
 * tables and frames; the other checks that the wrong kind of zone field is refused.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "authoring/flag_names.h"
#include "authoring/story_compiler.h"
#include "authoring_fixture.h"
#include "core/story_tables.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

// A chapter with one person, the picture that ends the game pinned to frame
// 13, and a picture zone, compiled as chapter `chapter`.
authoring::ChapterStory compile_ending(int chapter, const std::string& zone) {
  test::TempFolder folder;
  test::write_indexed_png(folder / "face.png", test::flat_image(32, 40, 2));
  test::write_indexed_png(folder / "end.png", test::flat_image(320, 200, 1));
  test::write_text(folder / "story.toml",
                   "[[person]]\nname = \"guide\"\nportrait = \"face.png\"\n"
                   "[[person.etat]]\nname = \"farewell\"\ntext = \"bye\"\npicture = \"the_end\"\nat = [0, 0]\n"
                   "[[picture]]\nname = \"the_end\"\nfile = \"end.png\"\nframe = 13\n"
                   "[zones]\npicture_2 = { area = [8, 8, 15, 15], " +
                       zone + " }\n");
  const std::map<std::string, int> flags = authoring::engine_flag_names();
  // Stands in for the chapter's texts; these numbers are what the tables hold, so "hint" appears
  // as 1 and "bye" as 2.
  const std::map<std::string, int> texts{{"hint", 1}, {"bye", 2}};
  return authoring::compile_chapter_story(folder / "story.toml", {chapter, &flags, &texts});
}

TEST(LastChapter, PictureZonesShowTextsAndTheEndingFrameIsPinned) {
  const authoring::ChapterStory story = compile_ending(6, "text = \"hint\"");
  const StoryTables tables{story.tables.data()};
  // Zone 9 is picture_2, and its value is the number of the text "hint".
  EXPECT_EQ(tables.zone(9).value(0), 1);
  const EtatRecord farewell = tables.etat(0);
  EXPECT_EQ(farewell.picture(EtatSide::Open), 13);
  EXPECT_EQ(farewell.text(EtatSide::Open), 2);
  // frames counts from 0 while frame numbers count from 1, so frame 13 is entry 12. The assertion
  // guards the dereference that follows.
  ASSERT_TRUE(story.frames[12]);
  EXPECT_EQ(story.frames[12]->image.width, 320);
  EXPECT_FALSE(story.frames[1]);  // frames between the portrait and the pinned one stay free
}

TEST(LastChapter, OnlyTheLastChapterTakesTextsInPictureZones) {
  // The same zone is tried with the field of the other kind of chapter: a picture is refused in
  // chapter 6 and a text in chapter 5, and each message lists the fields that are accepted.
  const std::string in_last = test::author_error([] { compile_ending(6, "picture = \"the_end\""); });
  EXPECT_NE(in_last.find(":14: zones, picture_2, picture: unknown field; the fields here are area, text"),
            std::string::npos)
      << in_last;
  const std::string elsewhere = test::author_error([] { compile_ending(5, "text = \"hint\""); });
  EXPECT_NE(elsewhere.find(":14: zones, picture_2, text: unknown field; the fields here are area, picture"),
            std::string::npos)
      << elsewhere;
}

}  // namespace
}  // namespace vorn2
