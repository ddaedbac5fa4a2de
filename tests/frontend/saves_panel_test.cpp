/*
 * Checks the saved games panel without opening a window: slot contents become ten views, a view
 * becomes lines of text, the views together become a picture with one rectangle per slot, and a
 * point in it leads back to a digit. Headings and pictures are asked for through callbacks, so the
 * tests supply their own and can count the calls.
 */
#include "frontend/common/saves_panel.h"

#include <gtest/gtest.h>

#include "game/game.h"

namespace vorn2 {
namespace {

// All bytes are zero, which still reads as a game: the summary taken from it below is
// dereferenced.
std::vector<std::uint8_t> saved_game() { return std::vector<std::uint8_t>(saved_game_size()); }

TEST(SavesPanel, EachSlotHasItsChapterHeadingPersonsDateAndPicture) {
  std::vector<std::uint8_t> game = saved_game();
  const int chapter = saved_game_summary(game)->chapter;
  const std::vector<SavedSlot> slots{{3, game, 0}, {7, {1, 2, 3}, 0}};
  int pictures_asked = 0;
  const std::vector<SlotView> views = slot_views(
      slots, Language::French,
      [&](int c) { return c == chapter ? std::optional<std::string>("Chapitre 1 : Valmaure") : std::nullopt; },
      [&](std::span<const std::uint8_t>) {
        // Only slot 3 holds a game, so the count must end at 1: neither the empty slots nor the
        // three bytes in slot 7 may ask for a picture.
        ++pictures_asked;
        return std::optional<RgbaPicture>(
            RgbaPicture{SAVE_PICTURE_WIDTH, SAVE_PICTURE_HEIGHT,
                        std::vector<std::uint8_t>(SAVE_PICTURE_WIDTH * SAVE_PICTURE_HEIGHT * 4, 255)});
      });
  // Two slots go in and ten views come out, indexed by digit, with the gaps filled as empty.
  ASSERT_EQ(views.size(), 10u);
  EXPECT_EQ(views[0].kind, SlotView::Kind::Empty);
  EXPECT_EQ(views[3].kind, SlotView::Kind::Game);
  EXPECT_EQ(views[3].heading, "Chapitre 1 : Valmaure");
  EXPECT_TRUE(views[3].picture);
  EXPECT_EQ(views[7].kind, SlotView::Kind::NotAGame);
  EXPECT_EQ(pictures_asked, 1);
  const std::vector<std::string> text = slot_text(views[3], Language::French);
  ASSERT_EQ(text.size(), 3u);
  EXPECT_EQ(text[0], "3  Chapitre 1 : Valmaure");
  EXPECT_EQ(text[1], "   0 personnes rencontrées");
  EXPECT_EQ(slot_text(views[0], Language::English), (std::vector<std::string>{"0  empty"}));
  // A heading the game lacks is the chapter's number.
  const std::vector<SlotView> bare = slot_views(
      slots, Language::English, [](int) { return std::nullopt; }, [](auto) { return std::nullopt; });
  EXPECT_EQ(bare[3].heading, "Chapter " + std::to_string(chapter));
}

TEST(SavesPanel, AClickOnASlotGivesItsDigit) {
  const SavesPanel panel = saves_panel(std::vector<SlotView>(10), Language::French, true);
  ASSERT_EQ(panel.slots.size(), 10u);
  for (int digit = 0; digit < 10; ++digit) {
    const Rect& r = panel.slots[static_cast<std::size_t>(digit)];
    EXPECT_EQ(slot_at(panel, r.x + r.w / 2, r.y + r.h / 2), digit);
    EXPECT_LE(r.x + r.w, panel.picture.width);
    EXPECT_LE(r.y + r.h, panel.picture.height);
  }
  // The corner belongs to the panel's margin, so it gives no digit.
  EXPECT_FALSE(slot_at(panel, 0, 0));
}

TEST(SavesPanel, APicturesNameComesFromTheSavesBytesAlone) {
  std::vector<std::uint8_t> a = saved_game(), b = a;
  // One bit in the last byte is enough to change the name, so the name has to cover the save to
  // its end.
  b.back() ^= 1;
  EXPECT_EQ(save_picture_name(a), save_picture_name(saved_game()));
  EXPECT_NE(save_picture_name(a), save_picture_name(b));
  RgbImage scene{320, 200, 5.0 / 6.0, std::vector<std::uint8_t>(320 * 200 * 3, 40)};
  const RgbaPicture small = save_picture(scene);
  EXPECT_EQ(small.width, SAVE_PICTURE_WIDTH);
  EXPECT_EQ(small.height, SAVE_PICTURE_HEIGHT);
  // The scene is a uniform 40, so scaling it down cannot change the value.
  EXPECT_EQ(small.rgba[0], 40);
  EXPECT_EQ(small.rgba[3], 255);
}

}  // namespace
}  // namespace vorn2
