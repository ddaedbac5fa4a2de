#include <gtest/gtest.h>

#include "e2e/e2e_support.h"
#include "platform/adapters/ega_adapter.h"

namespace vorn2 {
namespace {

using test::cell;

constexpr int FRAME_13_COLOUR = 13;

// Chapter d: zone 7 at row 1, column 1 introduces the guide; talking to him
// at row 2 ends the chapter at once. In chapter 5 the guide also shows frame
// 13 at (2, 0), which ends the game only in chapter 6.
void trivial_chapter(test::TestGame& game, int d) {
  const std::string folder = "chapter" + std::to_string(d) + "/";
  test::plain_backdrop(game, d);
  test::flat_picture(game, folder + "guide.png", 32, 40, 9);
  test::flat_picture(game, folder + "thirteen.png", 32, 16, FRAME_13_COLOUR);
  game.write(folder + "texts.txt", "@bye\n{at 18 10}Au revoir.\n");
  game.write(folder + "tune.txt", "tempo 10\noctave 3\nduration 8\nc e g e\nloop\n");
  game.write(folder + "story.toml",
             "[[person]]\nname = \"guide\"\nportrait = \"guide.png\"\n"
             "  [[person.etat]]\n  name = \"guide_1\"\n  text = \"bye\"\n" +
                 std::string(d == 5 ? "  picture = \"thirteen\"\n  at = [2, 0]\n" : "") +
                 "    [[person.etat.choice]]\n    goto = \"guide:end_chapter\"\n"
                 "[[picture]]\nname = \"thirteen\"\nfile = \"thirteen.png\"\nframe = 13\n"
                 "[zones]\n"
                 "meet = { area = " +
                 cell(1, 1) +
                 ", persons = [\"guide\"] }\n"
                 "talk = { area = " +
                 cell(2, 1) + " }\n");
}

// Chapter 6: the guide's first etat shows frame 13 at (4, 0) and opens
// picture zone 8, which in this chapter shows text 2; the next talk shows
// another picture and asks for a choice, confirmed at row 4, whose etat
// draws frame 13 at (2, 0).
void last_chapter(test::TestGame& game) {
  test::plain_backdrop(game, 6);
  test::flat_picture(game, "chapter6/guide.png", 32, 40, 9);
  test::flat_picture(game, "chapter6/thirteen.png", 32, 16, FRAME_13_COLOUR);
  test::flat_picture(game, "chapter6/other.png", 16, 16, 10);
  game.write("chapter6/texts.txt",
             "@hello\n{at 18 10}Le dernier chapitre.\n"
             "@zone_text\n{at 20 10}{colour 14}Une inscription.\n"
             "@more\n{at 22 10}{colour 11}Fin ?\n");
  game.write("chapter6/tune.txt", "tempo 10\noctave 3\nduration 8\ng e c e\nloop\n");
  game.write("chapter6/story.toml",
             "[[person]]\nname = \"guide\"\nportrait = \"guide.png\"\n"
             "  [[person.etat]]\n  name = \"e1\"\n  text = \"hello\"\n  picture = \"thirteen\"\n  at = [4, 0]\n"
             "  sets = [\"picture_1_open\"]\n"
             "    [[person.etat.choice]]\n    goto = \"e2\"\n"
             "  [[person.etat]]\n  name = \"e2\"\n  text = \"hello\"\n  picture = \"other\"\n  at = [100, 50]\n"
             "    [[person.etat.choice]]\n    text = \"more\"\n    goto = \"e3\"\n"
             "  [[person.etat]]\n  name = \"e3\"\n  text = \"hello\"\n  picture = \"thirteen\"\n  at = [2, 0]\n"
             "[[picture]]\nname = \"thirteen\"\nfile = \"thirteen.png\"\nframe = 13\n"
             "[[picture]]\nname = \"other\"\nfile = \"other.png\"\n"
             "[zones]\n"
             "meet = { area = " +
                 cell(1, 1) +
                 ", persons = [\"guide\"] }\n"
                 "talk = { area = " +
                 cell(2, 1) +
                 " }\n"
                 "picture_1 = { area = " +
                 cell(3, 1) +
                 ", text = \"zone_text\" }\n"
                 "confirm = { area = " +
                 cell(4, 1) + " }\n");
}

void make_seven_chapters(test::TestGame& game) {
  std::string common;
  for (int d = 0; d <= 6; ++d) {
    common += "@chapter_" + std::to_string(d) + "\n{at 19 12}{colour 14}Chapitre " + std::to_string(d + 1) + "\n";
  }
  common +=
      "@after_title\n{at 11 8}Sept chapitres.\n@slot_done\n{at 19 10}C'est fait.\n"
      "@slot_prompt\n{at 19 10}Quelle partie ?\n";
  game.write("common.txt", common);
  for (int d = 0; d <= 5; ++d) trivial_chapter(game, d);
  last_chapter(game);
  game.build();
}

// Meets the guide and talks to him: the chapter ends and the next one shows
// its presentation.
void pass_chapter(test::Script& s) { s.choose(1, 1).choose(2, 1).homed(); }

TEST(GameEnd, SevenChaptersMusicKeptStoppedAndTheLastPictureEndsTheGame) {
  test::TestGame game;
  make_seven_chapters(game);
  test::Script s;
  s.start();
  pass_chapter(s);
  pass_chapter(s);
  s.key("F1").state("chapter_2_stopped.json");
  pass_chapter(s);
  s.state("chapter_3.json").key("F2");
  pass_chapter(s);
  s.state("chapter_4.json");
  pass_chapter(s);
  pass_chapter(s);
  s.state("chapter_6.json");

  s.choose(1, 1).choose(2, 1).vram("at_4.vram").state("at_4.json");
  s.choose(3, 1).vram("zone_text.vram").state("zone_text.json");
  s.choose(2, 1).choose(4, 1);
  // end_game waits here for Esc; everything else is read and dropped.
  s.vram("end.vram").state("end.json");
  s.key("Enter").key("Space").key("a").key("O").line("joy 0 0 1").wait("0.2").line("joy 0 0 0");
  s.state("still.json").key("Esc").state("never.json");
  const auto run = test::run_headless(game.data(), game.saves(), s.text());

  EXPECT_EQ(run.state("chapter_2_stopped.json")["music_playing"], 0);
  const auto chapter_3 = run.state("chapter_3.json");
  EXPECT_EQ(chapter_3["chapter"], 3);
  EXPECT_EQ(chapter_3["music_playing"], 0);
  const auto chapter_4 = run.state("chapter_4.json");
  EXPECT_EQ(chapter_4["chapter"], 4);
  EXPECT_EQ(chapter_4["music_playing"], 1);

  // Frame 13 at (2, 0) in chapter 5 was drawn, and the game went on.
  EXPECT_EQ(run.state("chapter_6.json")["chapter"], 6);

  // At (4, 0) frame 13 lands on x 8 and the game goes on.
  const auto at_4 = run.state("at_4.json");
  EXPECT_EQ(at_4["shown_picture"], 13);
  EXPECT_EQ(at_4["story_flags"][10], 1);
  EXPECT_TRUE(test::EgaScreen(run.file("at_4.vram")).filled(8, 0, 32, 16, FRAME_13_COLOUR));

  // A picture zone of chapter 6 shows its text, over what the window holds,
  // and no picture.
  const auto zone_text = run.state("zone_text.json");
  EXPECT_EQ(zone_text["story_flags"][15], 1);
  EXPECT_EQ(zone_text["last_picture"], at_4["last_picture"]);
  EXPECT_EQ(zone_text["shown_picture"], 13);
  const test::EgaScreen with_text(run.file("zone_text.vram"));
  const test::EgaScreen without_text(run.file("at_4.vram"));
  EXPECT_TRUE(without_text.filled(80, 160, 128, 8, 0));
  EXPECT_FALSE(with_text.filled(80, 160, 128, 8, 0));
  EXPECT_FALSE(with_text.filled(80, 144, 160, 8, 0));  // the etat's text is still there
  EXPECT_TRUE(with_text.filled(8, 144, 32, 40, 9));    // the portrait, not a zone picture

  // Frame 13 at (2, 0): drawn at x 0, then the game waits for Esc.
  EXPECT_TRUE(test::EgaScreen(run.file("end.vram")).filled(0, 0, 32, 16, FRAME_13_COLOUR));
  EXPECT_EQ(run.state("end.json")["pointer_shown"], 0);
  EXPECT_TRUE(std::filesystem::exists(run.file("still.json")));
  EXPECT_FALSE(std::filesystem::exists(run.file("never.json")));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.engine->music.music_playing, 0);
  EXPECT_FALSE(run.machine->speaker.sounding());
  EXPECT_EQ(run.machine->vectors[0x1C], FarProc{});
  EXPECT_FALSE(dynamic_cast<const EgaAdapter&>(*run.machine->video).graphics_mode());
}

}  // namespace
}  // namespace vorn2
