/*
 * Moves a selection over a list of games and draws the page of cards around it. The page is not
 * stored: key, click and picture work from selected_, so moving the selection past a page's last
 * card turns the page. card places the cards both for drawing and for hit testing. Thumbnails are
 * scaled once, in the constructor, and share their index with entries_.
 */
#include "frontend/common/game_chooser.h"

#include <algorithm>

#include "frontend/common/saves_panel.h"
#include "frontend/common/sharp_scale.h"
#include "frontend/common/text_panel.h"

namespace vorn2 {

namespace {

constexpr int CELL = 8;
constexpr int COLUMNS = 3;
constexpr int ROWS = 2;
constexpr int PER_PAGE = COLUMNS * ROWS;
constexpr int CARD_W = 200;
constexpr int CARD_H = 190;
constexpr int THUMB_W = 192;
constexpr int THUMB_H = 144;
constexpr int TOP = 4 * CELL;
// Centres the row of cards: (640 - 3 * 200 - 2 * 8) / 2 = 12.
constexpr int LEFT = (GameChooser::WIDTH - COLUMNS * CARD_W - (COLUMNS - 1) * CELL) / 2;

RgbaPicture thumbnail(const std::optional<RgbImage>& picture) {
  if (!picture) return filled_picture(THUMB_W, THUMB_H, {0, 0, 0, 255});
  const RgbImage small = area_average(*picture, THUMB_W, THUMB_H);
  RgbaPicture out{THUMB_W, THUMB_H, {}};
  // Three bytes per pixel become four, with an opaque alpha added.
  for (std::size_t p = 0; p < small.rgb.size(); p += 3) {
    out.rgba.insert(out.rgba.end(), {small.rgb[p], small.rgb[p + 1], small.rgb[p + 2], 255});
  }
  return out;
}

// A title cut to the card's width.
std::string fitted(std::string text, int width) {
  while (!text.empty() && text_width(text) > width) {
    text.pop_back();
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0xC0) text.pop_back();
  }
  return text;
}

}  // namespace

GameChooser::GameChooser(std::vector<ChooserEntry> entries, Language language)
    : entries_(std::move(entries)), language_(language) {
  for (const ChooserEntry& entry : entries_) thumbnails_.push_back(thumbnail(entry.picture));
}

GameChooser::Outcome GameChooser::key(Key key) {
  const int count = static_cast<int>(entries_.size());
  // With no entries, both Back and Choose leave. Returning here also keeps the clamps below from
  // setting the selection to -1.
  if (count == 0) return {std::nullopt, key == Key::Back || key == Key::Choose};
  switch (key) {
    // Moves follow the list's order and stop at its ends: Left from the first card of a row goes
    // to the last card of the row above, and with 5 entries Down from index 3 lands on 4.
    case Key::Left: selected_ = std::max(0, selected_ - 1); break;
    case Key::Right: selected_ = std::min(count - 1, selected_ + 1); break;
    case Key::Up: selected_ = std::max(0, selected_ - COLUMNS); break;
    case Key::Down: selected_ = std::min(count - 1, selected_ + COLUMNS); break;
    case Key::Choose: return {selected_, false};
    case Key::Back: return {std::nullopt, true};
  }
  return {};
}

GameChooser::Outcome GameChooser::click(int x, int y) {
  const int page = selected_ / PER_PAGE;
  // Tests just the cards on the shown page, since cards of different pages share the same places:
  // with entry 7 selected, indices 6 to 11 at most.
  for (int i = page * PER_PAGE; i < std::min<int>(static_cast<int>(entries_.size()), (page + 1) * PER_PAGE); ++i) {
    if (contains(card(i), x, y)) {
      selected_ = i;
      return {i, false};
    }
  }
  // A click beside the cards neither chooses nor leaves, and the selection stays.
  return {};
}

Rect GameChooser::card(int index) const {
  // Index 10 is place 4 on its page, so column 1 of row 1: x = 12 + 208 = 220, y = 32 + 198 = 230.
  const int on_page = index % PER_PAGE;
  return {LEFT + (on_page % COLUMNS) * (CARD_W + CELL), TOP + (on_page / COLUMNS) * (CARD_H + CELL), CARD_W, CARD_H};
}

RgbaPicture GameChooser::picture() const {
  RgbaPicture page = filled_picture(WIDTH, HEIGHT, {16, 16, 48, 255});
  draw_text(page, LEFT, 2 * CELL, in(language_, "Choisissez un jeu", "Choose a game"), PANEL_INK);
  // Rounds the selection down to the start of its page: 7 / 6 * 6 is 6.
  const int first = selected_ / PER_PAGE * PER_PAGE;
  const int last = std::min<int>(static_cast<int>(entries_.size()), first + PER_PAGE);
  for (int i = first; i < last; ++i) {
    const Rect r = card(i);
    fill_rect(page, r, i == selected_ ? CHOSEN_FACE : BUTTON_FACE);
    draw_picture(page, r.x + (CARD_W - THUMB_W) / 2, r.y + 4, thumbnails_[static_cast<std::size_t>(i)]);
    const ChooserEntry& entry = entries_[static_cast<std::size_t>(i)];
    draw_text(page, r.x + 4, r.y + THUMB_H + 10, fitted(entry.title, CARD_W - 8), PANEL_INK);
    const std::string played = entry.last_played ? in(language_, "Joué le ", "Played ") +
                                                       slot_date(static_cast<std::time_t>(entry.last_played), language_)
                                                 : in(language_, "Jamais joué", "Never played");
    draw_text(page, r.x + 4, r.y + THUMB_H + 24, fitted(played, CARD_W - 8), PANEL_INK);
  }
  // Rounds up, so 7 entries make 2 pages; the page number is shown just when there is more than
  // one.
  const int pages = (static_cast<int>(entries_.size()) + PER_PAGE - 1) / PER_PAGE;
  std::string hint = in(language_, "Flèches et Entrée ou un clic : jouer, Échap : quitter",
                        "Arrows and Enter or a click: play, Esc: leave");
  if (pages > 1) hint += "  " + std::to_string(first / PER_PAGE + 1) + "/" + std::to_string(pages);
  draw_text(page, LEFT, HEIGHT - 3 * CELL, hint, PANEL_INK);
  return page;
}

}  // namespace vorn2
