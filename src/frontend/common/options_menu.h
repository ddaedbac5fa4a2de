#pragma once
#include <optional>
#include <string>
#include <vector>

#include "frontend/common/language.h"
#include "frontend/common/layout.h"
#include "frontend/common/rgba_picture.h"
#include "platform/machine.h"

namespace vorn2 {

// What the player can change while playing, in the options menu and by the
// host's keys; what the remembered state keeps.
struct PlayerOptions {
  int volume = 100;  // percent
  bool mute = false;
  char display = 'E';
  bool fullscreen = false;
  int scale = 0;  // 0: fit the screen
  Phosphor phosphor = Phosphor::Amber;
  PictureFit picture = PictureFit::Sharp;
  Language language = Language::French;
  bool operator==(const PlayerOptions&) const = default;
};

// The lines of the menu; a host offers those it can carry out.
enum class MenuItem { Volume, Mute, Display, FullScreen, Scale, Phosphor, Picture, Language, Close };

// What a host's keys, pad or clicks do in the menu.
enum class MenuKey { Up, Down, Less, More, Choose, Back };

// What a host must do after a key or a click.
struct MenuOutcome {
  bool changed = false;  // options() changed: carry it out (and remember it)
  bool restart = false;  // the display letter changed: start the game again at its title
  bool closed = false;   // the menu is closed
};

// The options menu as a model: a host draws picture() over the game, gives
// it its keys and clicks, and carries out the outcome.
class OptionsMenu {
 public:
  OptionsMenu(PlayerOptions options, std::vector<MenuItem> items);

  MenuOutcome key(MenuKey key);
  // A click or tap at x, y of picture(): a line's "<" and ">" change its
  // value, the rest of the line chooses it; outside the lines nothing.
  MenuOutcome click(int x, int y);

  const PlayerOptions& options() const { return options_; }
  int selected() const { return selected_; }
  // A new display letter waits for the player's yes (it restarts the game).
  bool asking() const { return asking_; }
  // The lines as shown: a heading, a line per item with its value, a hint;
  // or the question while asking.
  std::vector<std::string> lines() const;
  RgbaPicture picture() const;

 private:
  MenuOutcome change(MenuItem item, int by);
  MenuOutcome choose(MenuItem item);
  std::string value(MenuItem item) const;
  std::string label(MenuItem item) const;

  PlayerOptions options_;
  std::vector<MenuItem> items_;
  int selected_ = 0;
  char display_ = 'E';  // the letter shown, not yet in force
  bool asking_ = false;
};

// The items a window offers, and those a page offers.
std::vector<MenuItem> window_menu_items();
std::vector<MenuItem> page_menu_items();

}  // namespace vorn2
