// The pieces of the hosts' shell that the window and the page share: the
// message line, help, the command strip and the options menu.
#include <gtest/gtest.h>

#include "frontend/common/command_strip.h"
#include "frontend/common/help_panel.h"
#include "frontend/common/notices.h"
#include "frontend/common/options_menu.h"

namespace vorn2 {
namespace {

using namespace std::chrono_literals;

// The caller hands in the time, so the test chooses its moments and never sleeps.
TEST(MessageLine, ShowsATextForThreeSecondsAndANewerOneReplacesIt) {
  MessageLine line;
  const auto t0 = MessageLine::Clock::time_point{} + 100s;
  EXPECT_FALSE(line.current(t0));
  line.show("Volume 80 %", t0);
  EXPECT_EQ(line.current(t0 + 2900ms), "Volume 80 %");
  // The end is exclusive: at exactly three seconds the text is already gone.
  EXPECT_FALSE(line.current(t0 + 3s));
  line.show("Son coupé", t0 + 1s);
  EXPECT_EQ(line.current(t0 + 3500ms), "Son coupé");
  // The newer text gets its own full three seconds from when it was shown: 1 s + 3 s = 4 s after
  // t0.
  EXPECT_EQ(line.ends(), t0 + 4s);
}

TEST(MessageLine, LongTextsWrapAtSpacesAndLongWordsAreCut) {
  // "un deux" fills the width of 7 exactly, and the space at the break is dropped.
  EXPECT_EQ(wrapped("un deux trois", 7), (std::vector<std::string>{"un deux", "trois"}));
  // Width is counted in characters, not bytes: the accented letter takes two bytes but one place,
  // so three letters follow it and the remaining six split into 4 and 2.
  EXPECT_EQ(wrapped("é" + std::string(9, 'a'), 4), (std::vector<std::string>{"éaaa", "aaaa", "aa"}));
  EXPECT_EQ(wrapped("", 10), (std::vector<std::string>{""}));
  // The notice names its detail in the player's language.
  EXPECT_EQ(notice_text(Language::French, Notice::Volume, "80"), "Volume 80 %");
  EXPECT_EQ(notice_text(Language::English, Notice::Screenshot, "/p/a.png"), "Screenshot: /p/a.png");
  // A hundred characters need two lines of text; with two further rows, at 8 pixels each, the
  // picture is 32 high.
  EXPECT_EQ(message_picture(std::string(100, 'x')).height, (2 + 2) * 8);
}

TEST(Language, EnglishOnlyWhereTheLocaleSaysSo) {
  EXPECT_EQ(language_of_locale("en_GB.UTF-8"), Language::English);
  EXPECT_EQ(language_of_locale("en-US"), Language::English);
  EXPECT_EQ(language_of_locale("en"), Language::English);
  // "eng" begins with "en" but is not followed by "_", "-" or the end, so comparing the first two
  // letters is not enough.
  for (const char* other : {"fr_FR.UTF-8", "C", "", "de_DE", "eng"})
    EXPECT_EQ(language_of_locale(other), Language::French) << other;
  EXPECT_EQ(language_of_code(language_code(Language::English)), Language::English);
  // An unknown code gives no language at all, unlike an unknown locale, which falls back to
  // French.
  EXPECT_FALSE(language_of_code("de"));
}

TEST(HelpPanel, NamesTheGamesKeysAndTheHostsOwn) {
  const std::vector<std::string> window = help_lines(Language::French, HelpHost::Window);
  const std::vector<std::string> page = help_lines(Language::English, HelpHost::Page);
  // True when the text occurs anywhere within a single line; a phrase that wraps onto a second
  // line would not be found.
  const auto has = [](const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has(window, "S sauver, C charger"));
  EXPECT_TRUE(has(window, "Ctrl+O"));
  EXPECT_FALSE(has(window, "Alt+H"));
  EXPECT_TRUE(has(page, "S save, C restore"));
  EXPECT_TRUE(has(page, help_key(HelpHost::Page)));
}

// The table is in the order of the strip, since buttons, areas and cases are compared by the same
// index. Help has no key: nothing is typed into the game for it.
TEST(CommandStrip, EachButtonTypesTheKeyTheGameKnows) {
  const struct {
    Command command;
    const char* french;
    std::optional<KeyBytes> key;
  } cases[] = {
      {Command::Save, "Sauver", KeyBytes{'s'}},       {Command::Restore, "Charger", KeyBytes{'c'}},
      {Command::Undo, "Annuler", KeyBytes{'a'}},      {Command::Replay, "Rejouer", KeyBytes{'r'}},
      {Command::Music, "Musique", KeyBytes{0, 0x3B}}, {Command::Quit, "Quitter", KeyBytes{0x1B}},
      {Command::Help, "Aide", std::nullopt},
  };
  const std::vector<CommandButton> buttons = command_buttons(Language::French);
  const std::vector<Rect> areas = command_button_areas(Language::French);
  // This must stop the test on a mismatch, because the loop below indexes the table by the number
  // of buttons.
  ASSERT_EQ(buttons.size(), std::size(cases));
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i].command, cases[i].command);
    EXPECT_EQ(buttons[i].label, cases[i].french);
    EXPECT_EQ(command_key(cases[i].command), cases[i].key) << cases[i].french;
    const Rect& a = areas[i];
    // Drawing areas and hit testing have to agree, so the middle of each area must give back its
    // own command.
    EXPECT_EQ(command_at(Language::French, a.x + a.w / 2, a.y + a.h / 2), cases[i].command);
    EXPECT_LE(a.x + a.w, STRIP_WIDTH);
  }
  // Between the buttons and off the strip nothing is pressed.
  EXPECT_FALSE(command_at(Language::French, areas[0].x - 1, STRIP_HEIGHT / 2));
  // Rows run from 0 to STRIP_HEIGHT - 1, so this y is the first one below the strip.
  EXPECT_FALSE(command_at(Language::French, STRIP_WIDTH / 2, STRIP_HEIGHT));
  const RgbaPicture strip = command_strip_picture(Language::English);
  EXPECT_EQ(strip.width, STRIP_WIDTH);
  EXPECT_EQ(strip.height, STRIP_HEIGHT);
}

TEST(OptionsMenu, KeysMoveAndChangeWithinTheirLimits) {
  OptionsMenu menu({.volume = 90}, window_menu_items());
  // The volume line is selected at the start, and one step is 10: 90 becomes 100.
  EXPECT_TRUE(menu.key(MenuKey::More).changed);
  EXPECT_EQ(menu.options().volume, 100);
  EXPECT_FALSE(menu.key(MenuKey::More).changed);  // held at 100
  menu.key(MenuKey::Down);
  // On the sound line Choose acts as a switch.
  menu.key(MenuKey::Choose);
  EXPECT_TRUE(menu.options().mute);
  menu.key(MenuKey::Up);
  menu.key(MenuKey::Up);  // round to the last line, "back to the game"
  EXPECT_TRUE(menu.key(MenuKey::Choose).closed);
  EXPECT_TRUE(menu.key(MenuKey::Back).closed);
  // The language changes the menu's own lines at once.
  OptionsMenu english({.language = Language::English}, page_menu_items());
  EXPECT_EQ(english.lines().front(), "Options");
  EXPECT_NE(english.lines()[2].find("Volume"), std::string::npos);
}

TEST(OptionsMenu, ANewDisplayAsksBeforeItRestartsTheGame) {
  OptionsMenu menu({}, window_menu_items());
  // Two steps down from the volume lead past the sound line to the display line.
  menu.key(MenuKey::Down);
  menu.key(MenuKey::Down);
  EXPECT_FALSE(menu.key(MenuKey::More).changed);  // shown, not in force
  EXPECT_FALSE(menu.asking());
  menu.key(MenuKey::Choose);
  ASSERT_TRUE(menu.asking());
  EXPECT_EQ(menu.lines().front(), "Changer d'affichage ?");
  // Back answers no, and it also returns the line to the display in force. Had the line stayed on
  // the display picked by More, the single Less below would only lead back to E and not to H.
  menu.key(MenuKey::Back);
  EXPECT_FALSE(menu.asking());
  EXPECT_EQ(menu.options().display, 'E');
  menu.key(MenuKey::Less);  // E back to H
  menu.key(MenuKey::Choose);
  // The first Choose asks and the second says yes; only then do the change, the restart and the
  // closing come, all in one outcome.
  const MenuOutcome yes = menu.key(MenuKey::Choose);
  EXPECT_TRUE(yes.changed && yes.restart && yes.closed);
  EXPECT_EQ(menu.options().display, 'H');
}

TEST(OptionsMenu, AClickOnALinesArrowsChangesItsValue) {
  OptionsMenu menu({.volume = 50}, window_menu_items());
  // Text cells are 8 pixels, and the 4 aims at the middle of one. The first item is in row 3, so y
  // is 28; the arrows are in columns 23 and 44, so x is 188 and 356.
  const int first_item_y = 3 * 8 + 4;
  const int less_x = (1 + 22) * 8 + 4, more_x = (1 + 22 + 18 + 3) * 8 + 4;
  EXPECT_TRUE(menu.click(less_x, first_item_y).changed);
  EXPECT_EQ(menu.options().volume, 40);
  menu.click(more_x, first_item_y);
  menu.click(more_x, first_item_y);
  EXPECT_EQ(menu.options().volume, 60);
  // A click on the sound line's label toggles it; the heading does nothing.
  EXPECT_TRUE(menu.click(8, first_item_y + 8).changed);
  EXPECT_TRUE(menu.options().mute);
  // A click also moves the selection to the line it hits.
  EXPECT_EQ(menu.selected(), 1);
  EXPECT_FALSE(menu.click(8, 4).changed);
  const RgbaPicture picture = menu.picture();
  EXPECT_GE(picture.width, more_x);
}

}  // namespace
}  // namespace vorn2
