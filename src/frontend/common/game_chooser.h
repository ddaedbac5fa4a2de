#pragma once
#include <optional>
#include <string>
#include <vector>

#include "frontend/common/language.h"
#include "frontend/common/layout.h"
#include "frontend/common/rgba_picture.h"
#include "platform/adapter.h"

namespace vorn2 {

// A game as the chooser shows it.
struct ChooserEntry {
  std::string title;
  std::optional<RgbImage> picture;  // its title page
  std::int64_t last_played = 0;     // seconds since 1970; 0: never
};

// The chooser of games as a model: a page of cards (the title page, the
// title, when it was last played) that a host draws and drives with keys,
// clicks and taps.
class GameChooser {
 public:
  enum class Key { Up, Down, Left, Right, Choose, Back };
  struct Outcome {
    std::optional<int> chosen;  // the entry picked
    bool left = false;          // the player left without a game
  };

  GameChooser(std::vector<ChooserEntry> entries, Language language);

  Outcome key(Key key);
  // A click or tap at x, y of picture(): a card picks its game.
  Outcome click(int x, int y);

  int selected() const { return selected_; }
  // WIDTH x HEIGHT pixels: the page of cards that holds the selected one.
  static constexpr int WIDTH = 640;
  static constexpr int HEIGHT = 480;
  RgbaPicture picture() const;

 private:
  Rect card(int index) const;  // on its page

  std::vector<ChooserEntry> entries_;
  std::vector<RgbaPicture> thumbnails_;
  Language language_;
  int selected_ = 0;
};

}  // namespace vorn2
