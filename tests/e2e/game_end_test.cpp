#include <gtest/gtest.h>

#include "e2e/e2e_support.h"
#include "platform/adapters/ega_adapter.h"

namespace vorn2 {
namespace {

constexpr int FRAME_13_COLOUR = 13;

// The game of tests/games/last_picture: in each chapter zone 7 at row 1,
// column 1 introduces the guide, and talking to him at row 2 ends the chapter
// at once; in chapter 5 he also shows frame 13 at (2, 0). In chapter 6 his
// first etat shows frame 13 at (4, 0) and opens picture zone 8 (row 3),
// which in this chapter shows a text; the next talk shows another picture
// and asks for a choice, confirmed at row 4, whose etat draws frame 13 at
// (2, 0).
constexpr const char* GAME = "last_picture";

// Meets the guide and talks to him: the chapter ends and the next one shows
// its presentation.
void pass_chapter(test::Script& s) { s.choose(1, 1).choose(2, 1).homed(); }

TEST(GameEnd, SevenChaptersMusicKeptStoppedAndTheLastPictureEndsTheGame) {
  test::TestGame game(GAME);
  game.build();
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
