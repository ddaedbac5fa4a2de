/*
 * Checks the chain that turns a mouse click into cursor keys: a window point becomes a picture
 * pixel, the pixel a logical cell, and the cell a walk of key presses followed by the choose key.
 * The first three tests hold single links against fixed cases. The last joins them: click() writes
 * script lines for a headless run, whose state dumps must equal those of a run scripted by naming
 * the same cells. click() also moves the caller's pointer, so clicks have to be generated in the
 * order in which the script plays them.
 */
#include "frontend/common/pointer_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "e2e/script.h"
#include "e2e/seven_chapter_game.h"
#include "platform/adapters/hercules_adapter.h"
#include "support/headless_run.h"

namespace vorn2 {
namespace {

// The name has to be one that key_bytes knows, since the result is dereferenced without a check.
KeyBytes key(const char* name) { return *key_bytes(name); }

// From 1, 1 to 3, 5 there are 2 rows and 4 columns to cover: two PgDn close 2 of each, then two
// Right close the rest. From 22, 37 to 24, 39 one PgDn is enough, because the target is pulled
// back to 23, 38.
TEST(PointerKeys, WalksDiagonallyWhileBothAxesDifferThenStraight) {
  const struct {
    PointerCell from, to;
    std::vector<const char*> keys;
  } cases[] = {
      {{5, 5}, {5, 5}, {}},
      {{1, 1}, {3, 5}, {"PgDn", "PgDn", "Right", "Right"}},
      {{3, 5}, {1, 1}, {"Home", "Home", "Left", "Left"}},
      {{10, 10}, {7, 11}, {"PgUp", "Up", "Up"}},
      {{10, 10}, {12, 9}, {"End", "Down"}},
      {{4, 4}, {4, 2}, {"Left", "Left"}},
      // Cells outside the pointer's reach walk to the nearest it reaches.
      {{1, 1}, {0, 0}, {}},
      {{23, 38}, {24, 39}, {}},
      {{22, 37}, {24, 39}, {"PgDn"}},
      // Before the pointer was first placed it stands at 0, 0.
      {{0, 0}, {1, 2}, {"PgDn", "Right"}},
  };
  for (const auto& c : cases) {
    std::vector<KeyBytes> expected;
    for (const char* name : c.keys) expected.push_back(key(name));
    EXPECT_EQ(pointer_walk(c.from, c.to), expected)
        << c.from.row << "," << c.from.column << " to " << c.to.row << "," << c.to.column;
  }
  EXPECT_EQ(choose_key(), key("Enter"));
}

TEST(PointerKeys, FindsTheLogicalCellUnderAPixelOfEachAdaptersPicture) {
  const struct {
    int w, h;
    PicturePixel pixel;
    std::optional<PointerCell> cell;
  } cases[] = {
      {640, 200, {0, 0}, PointerCell{0, 0}},
      {640, 200, {15, 7}, PointerCell{0, 0}},
      {640, 200, {16, 8}, PointerCell{1, 1}},
      {640, 200, {639, 199}, PointerCell{24, 39}},
      {320, 200, {8, 16}, PointerCell{2, 1}},
      {320, 200, {319, 199}, PointerCell{24, 39}},
      // The Hercules image begins at pixel 40 of line 74.
      {720, 348, {40, 74}, PointerCell{0, 0}},
      {720, 348, {39, 74}, std::nullopt},
      {720, 348, {40, 73}, std::nullopt},
      {720, 348, {679, 273}, PointerCell{24, 39}},
      {720, 348, {680, 100}, std::nullopt},
      // The Hercules text screen has no pointer.
      {720, 350, {100, 100}, std::nullopt},
  };
  const HerculesAdapter hercules(Phosphor::Amber);
  for (const auto& c : cases) {
    // Each adapter says where the program's picture lies in its own.
    RgbImage shown;
    shown.width = c.w;
    shown.height = c.h;
    // A width of 720 marks the Hercules cases, where the program's picture lies inside a larger
    // one. Pixel 679, 273 is 639, 199 within it, which at 16 by 8 pixels a cell is row 24, column
    // 39.
    const PictureRect program = c.w == 720 ? hercules.program_picture(shown) : PictureRect{0, 0, c.w, c.h};
    EXPECT_EQ(cell_at_pixel(program, c.pixel), c.cell) << c.w << "x" << c.h << " " << c.pixel.x << "," << c.pixel.y;
  }
}

TEST(PointerKeys, MapsAWindowPointThroughTheAreaThePictureIsDrawnInto) {
  const Rect area{240, 0, 1440, 1080};
  EXPECT_EQ(picture_pixel(area, 640, 200, 240, 0), (PicturePixel{0, 0}));
  EXPECT_EQ(picture_pixel(area, 640, 200, 1679, 1079), (PicturePixel{639, 199}));
  // (960 - 240) * 640 / 1440 is 320, and 540 * 200 / 1080 is 100.
  EXPECT_EQ(picture_pixel(area, 640, 200, 960, 540), (PicturePixel{320, 100}));
  EXPECT_EQ(picture_pixel(area, 640, 200, 239, 500), std::nullopt) << "the black border";
  EXPECT_EQ(picture_pixel(area, 640, 200, 1680, 500), std::nullopt);
  // An empty area contains no point, not even its own origin.
  EXPECT_EQ(picture_pixel(Rect{}, 640, 200, 0, 0), std::nullopt);
}

// The script's name of a key press.
std::string key_name(const KeyBytes& bytes) {
  for (const char* name : {"Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Enter"}) {
    if (key(name) == bytes) return name;
  }
  ADD_FAILURE() << "no key name";
  return "";
}

// A click in a window of 1280 x 960 at the middle of a cell, as keys in a script.
std::string click(PointerCell& pointer, test::Cell target) {
  const Layout layout = fit_layout(640, 200, 5.0 / 12.0, 1280, 960);
  // The middle of the cell is taken so that rounding on the way to the window and back cannot slip
  // into a neighbour: column 5 is picture pixel 88 of 80 to 95.
  const int x = layout.area.x + (target.column * 16 + 8) * layout.area.w / 640;
  const int y = layout.area.y + (target.row * 8 + 4) * layout.area.h / 200;
  const auto cell = cell_at_pixel({0, 0, 640, 200}, *picture_pixel(layout.area, 640, 200, x, y));
  std::string script;
  for (const KeyBytes& k : pointer_walk(pointer, *cell)) script += "key " + key_name(k) + "\n";
  // The next click walks from here, as the game's pointer will stand on this cell by then.
  pointer = *cell;
  return script + "key " + key_name(choose_key()) + "\n";
}

TEST(PointerKeys, AClickMovesThePointerToTheCellAndChoosesItAsTheCursorKeysDo) {
  test::TestGame game;
  test::write_seven_chapter_game(game);
  game.build();
  PointerCell pointer{1, 1};
  std::string clicks = "key Enter\nkey Space\n";
  clicks += click(pointer, test::MEET) + "state meet.json\n";
  clicks += click(pointer, test::TALK) + "state talk.json\n";
  test::Script keys;
  keys.start().choose(test::MEET).state("meet.json").choose(test::TALK).state("talk.json");

  const auto clicked = test::run_headless(game.data(), game.saves(), clicks);
  // The typed run gets a save folder of its own, so neither run can find files the other left.
  test::TempFolder other_saves;
  const auto typed = test::run_headless(game.data(), other_saves.path(), keys.text());
  ASSERT_EQ(clicked.status, 0);
  ASSERT_EQ(typed.status, 0);
  const auto met = clicked.state("meet.json");
  EXPECT_EQ(met["pointer_row"], test::MEET.row);
  EXPECT_EQ(met["pointer_column"], test::MEET.column);
  EXPECT_NE(met["current_person"], 0) << "the click chose the meeting zone";
  for (const char* dump : {"meet.json", "talk.json"}) {
    auto a = clicked.state(dump);
    auto b = typed.state(dump);
    // The music plays on with the time each path took.
    for (const char* field :
         {"music_position", "music_countdown", "music_duration", "music_tempo", "music_octave_base"}) {
      a.erase(field);
      b.erase(field);
    }
    EXPECT_EQ(a, b) << dump;
  }
}

}  // namespace
}  // namespace vorn2
