/*
 * Holds the options menu's state and turns keys and clicks into changes of PlayerOptions, which
 * the host then carries out as the MenuOutcome says. Clicks are mapped to an item and go through
 * the same change and choose steps as keys. The display letter is the exception: it is kept apart
 * in display_ and reaches options_ only after the player confirms the question. Drawing starts
 * from lines(), whose fixed columns and rows click() relies on.
 */
#include "frontend/common/options_menu.h"

#include <algorithm>

#include "frontend/common/text_panel.h"
#include "platform/video_card.h"

namespace vorn2 {

namespace {

// Pixels along each side of a character cell; it converts between pixels and text columns or rows
// in both drawing and clicking.
constexpr int CELL = 8;
constexpr int VOLUME_STEP = 10;
constexpr int LARGEST_SCALE = 4;
constexpr int LABEL_COLUMNS = 22;  // the longest label and two spaces
constexpr int VALUE_COLUMNS = 18;
// The menu's lines: a heading and a blank line, then the items.
constexpr int FIRST_ITEM_LINE = 2;

// The remainder of a negative number is negative in C++, so count is added before a second
// remainder: cycled(0, -1, 9) goes from -1 to 8, the last index.
int cycled(int value, int by, int count) { return ((value + by) % count + count) % count; }

std::string display_name(char letter) {
  switch (letter) {
    case 'C': return "C (CGA)";
    case 'A': return "A (PC1512)";
    case 'T': return "T (Tandy)";
    case 'H': return "H (Hercules)";
    default: return "E (EGA)";
  }
}

std::string phosphor_name(Phosphor p, Language l) {
  switch (p) {
    case Phosphor::Green: return in(l, "vert", "green");
    case Phosphor::White: return in(l, "blanc", "white");
    default: return in(l, "ambre", "amber");
  }
}

std::string padded(std::string text, int columns) {
  // Measures the drawn width rather than size(), which counts bytes and would pad a label with
  // accents too little. A text already wide enough is returned unchanged.
  const int width = text_width(text) / CELL;
  if (width < columns) text.append(static_cast<std::size_t>(columns - width), ' ');
  return text;
}

}  // namespace

std::vector<MenuItem> window_menu_items() {
  return {MenuItem::Volume,   MenuItem::Mute,    MenuItem::Display,  MenuItem::FullScreen, MenuItem::Scale,
          MenuItem::Phosphor, MenuItem::Picture, MenuItem::Language, MenuItem::Close};
}

std::vector<MenuItem> page_menu_items() {
  return {MenuItem::Volume,  MenuItem::Mute,     MenuItem::Display, MenuItem::Phosphor,
          MenuItem::Picture, MenuItem::Language, MenuItem::Close};
}

// items must not be empty: key() looks up the selected item and divides by their count. The shown
// letter starts equal to the one in force, so no question is pending.
OptionsMenu::OptionsMenu(PlayerOptions options, std::vector<MenuItem> items)
    : options_(options), items_(std::move(items)), display_(options.display) {}

MenuOutcome OptionsMenu::key(MenuKey key) {
  const int count = static_cast<int>(items_.size());
  // While the question stands, the items take no keys: Choose confirms, Back drops the new letter,
  // and other keys do nothing.
  if (asking_) {
    if (key == MenuKey::Choose) {
      asking_ = false;
      options_.display = display_;
      // Confirming reports a change, a restart and a closed menu together, so the host needs no
      // further key.
      return {true, true, true};
    }
    if (key == MenuKey::Back) {
      asking_ = false;
      // Puts the shown letter back to the one in force, so the item's line no longer offers the
      // refused one.
      display_ = options_.display;
    }
    return {};
  }
  const MenuItem item = items_[static_cast<std::size_t>(selected_)];
  switch (key) {
    case MenuKey::Up: selected_ = cycled(selected_, -1, count); return {};
    case MenuKey::Down: selected_ = cycled(selected_, 1, count); return {};
    case MenuKey::Less: return change(item, -1);
    case MenuKey::More: return change(item, 1);
    case MenuKey::Choose: return choose(item);
    case MenuKey::Back: return {false, false, true};
  }
  return {};
}

MenuOutcome OptionsMenu::click(int x, int y) {
  // The question has no separate places to click, so a click anywhere counts as yes.
  if (asking_) return key(MenuKey::Choose);
  // Undoes the layout of picture(): one cell of border, then the heading and blank line. For y =
  // 24, 24 / 8 - 1 - 2 = 0, the first item.
  const int line = y / CELL - 1 - FIRST_ITEM_LINE;
  if (y < 0 || line < 0 || line >= static_cast<int>(items_.size())) return {};
  selected_ = line;
  const MenuItem item = items_[static_cast<std::size_t>(line)];
  const int column = x / CELL - 1;
  // "< value >" follows the label: "<" in its first column, ">" in its last.
  if (item != MenuItem::Close && column == LABEL_COLUMNS) return change(item, -1);
  // "<" stands in column 22, a space in 23, the value in 24 to 41, a space in 42 and ">" in 43,
  // which is 22 + 18 + 3.
  if (item != MenuItem::Close && column == LABEL_COLUMNS + VALUE_COLUMNS + 3) return change(item, 1);
  return choose(item);
}

MenuOutcome OptionsMenu::change(MenuItem item, int by) {
  // Kept for comparison at the end, since a step may alter nothing: raising the volume at 100 is
  // clamped to 100 and reports no change.
  const PlayerOptions before = options_;
  switch (item) {
    case MenuItem::Volume: options_.volume = std::clamp(options_.volume + by * VOLUME_STEP, 0, 100); break;
    case MenuItem::Mute: options_.mute = !options_.mute; break;
    case MenuItem::FullScreen: options_.fullscreen = !options_.fullscreen; break;
    // Goes round the five values 0 to 4, where 0 fits the screen; less than 0 comes back to 4.
    case MenuItem::Scale: options_.scale = cycled(options_.scale, by, LARGEST_SCALE + 1); break;
    case MenuItem::Phosphor:
      options_.phosphor = static_cast<Phosphor>(cycled(static_cast<int>(options_.phosphor), by, 3));
      break;
    case MenuItem::Picture:
      options_.picture = options_.picture == PictureFit::Sharp ? PictureFit::WholePixels : PictureFit::Sharp;
      break;
    case MenuItem::Language:
      options_.language = options_.language == Language::French ? Language::English : Language::French;
      break;
    case MenuItem::Display: {
      // display_ must be one of DISPLAY_LETTERS, as the position found is the starting point of
      // the step.
      const auto at = DISPLAY_LETTERS.find(display_);
      display_ = DISPLAY_LETTERS[static_cast<std::size_t>(
          cycled(static_cast<int>(at), by, static_cast<int>(DISPLAY_LETTERS.size())))];
      // Only the shown letter has moved, so there is nothing for the host to carry out yet.
      return {};
    }
    case MenuItem::Close: return {};
  }
  return {options_ != before, false, false};
}

MenuOutcome OptionsMenu::choose(MenuItem item) {
  switch (item) {
    case MenuItem::Close: return {false, false, true};
    case MenuItem::Volume: return change(item, 1);
    case MenuItem::Display:
      // If Less or More has already picked another letter, that one is asked about; otherwise this
      // first steps to the next. The question opens only if the letter really differs from the one
      // in force.
      if (display_ == options_.display) change(item, 1);
      asking_ = display_ != options_.display;
      return {};
    default: return change(item, 1);
  }
}

std::string OptionsMenu::label(MenuItem item) const {
  // Read at each call, so a change of language shows in the menu the next time it is drawn.
  const Language l = options_.language;
  switch (item) {
    case MenuItem::Volume: return in(l, "Volume", "Volume");
    case MenuItem::Mute: return in(l, "Son", "Sound");
    case MenuItem::Display: return in(l, "Affichage", "Display");
    case MenuItem::FullScreen: return in(l, "Plein écran", "Full screen");
    case MenuItem::Scale: return in(l, "Taille de la fenêtre", "Window size");
    case MenuItem::Phosphor: return in(l, "Écran Hercules", "Hercules screen");
    case MenuItem::Picture: return in(l, "Image", "Picture");
    case MenuItem::Language: return in(l, "Langue", "Language");
    case MenuItem::Close: return in(l, "Retour au jeu", "Back to the game");
  }
  return {};
}

std::string OptionsMenu::value(MenuItem item) const {
  const Language l = options_.language;
  switch (item) {
    case MenuItem::Volume: return std::to_string(options_.volume) + " %";
    case MenuItem::Mute: return options_.mute ? in(l, "coupé", "off") : in(l, "oui", "on");
    case MenuItem::Display: return display_name(display_);
    case MenuItem::FullScreen: return options_.fullscreen ? in(l, "oui", "yes") : in(l, "non", "no");
    case MenuItem::Scale:
      return options_.scale == 0 ? in(l, "à l'écran", "fit the screen") : std::to_string(options_.scale) + " x 640x480";
    case MenuItem::Phosphor: return phosphor_name(options_.phosphor, l);
    case MenuItem::Picture:
      return options_.picture == PictureFit::Sharp ? in(l, "nette", "sharp") : in(l, "pixels entiers", "whole pixels");
    case MenuItem::Language: return language_name(options_.language);
    case MenuItem::Close: return {};
  }
  return {};
}

std::vector<std::string> OptionsMenu::lines() const {
  const Language l = options_.language;
  if (asking_) {
    return {in(l, "Changer d'affichage ?", "Change the display?"),
            "",
            in(l, "Le jeu reprend à la page de titre", "The game starts again at its title"),
            in(l, "sur l'affichage ", "page on display ") + display_name(display_) + ".",
            in(l, "Les parties sauvées restent.", "The saved games stay."),
            "",
            in(l, "Entrée : oui    Échap : non", "Enter: yes    Esc: no")};
  }
  std::vector<std::string> lines{in(l, "Options", "Options"), ""};
  for (const MenuItem item : items_) {
    if (item == MenuItem::Close) {
      lines.push_back(label(item));
    } else {
      // Padding both parts keeps "<" and ">" in the same columns on each line, where click() looks
      // for them; a label or value wider than its columns would shift them.
      lines.push_back(padded(label(item), LABEL_COLUMNS) + "< " + padded(value(item), VALUE_COLUMNS) + " >");
    }
  }
  lines.insert(lines.end(),
               {"", in(l, "Flèches : choisir et changer, Échap : retour", "Arrows: choose and change, Esc: back")});
  return lines;
}

RgbaPicture OptionsMenu::picture() const {
  const std::vector<std::string> text = lines();
  int longest = 0;
  for (const std::string& line : text) longest = std::max(longest, text_width(line));
  // Adds a border of one cell on each side: the two extra cells in width and the two extra rows in
  // height.
  RgbaPicture panel = filled_picture(longest + 2 * CELL, static_cast<int>(text.size() + 2) * CELL, PANEL_BACKGROUND);
  if (!asking_) {
    // The bar lies behind the selected item's row and leaves half a cell free at both ends. For
    // the first item its top is (1 + 2 + 0) * 8 = 24. It must be filled before the text is drawn,
    // or it would cover it.
    fill_rect(panel, {CELL / 2, (1 + FIRST_ITEM_LINE + selected_) * CELL, panel.width - CELL, CELL}, CHOSEN_FACE);
  }
  for (std::size_t row = 0; row < text.size(); ++row) {
    draw_text(panel, CELL, static_cast<int>(row + 1) * CELL, text[row], PANEL_INK);
  }
  return panel;
}

}  // namespace vorn2
