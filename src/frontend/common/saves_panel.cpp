/*
 * Turns the saved slots into a drawn panel and finds the slot under a click. slot_views() spreads
 * the files found over one view for each digit, slot_text() words a view, and saves_panel() draws
 * the views and records where each slot lies; slot_at() then searches those same areas, so drawing
 * and clicks cannot disagree. The last two functions serve the small pictures: one shrinks a
 * scene, the other derives a file name from the save's bytes.
 */
#include "frontend/common/saves_panel.h"

#include <algorithm>
#include <cstdio>

#include "frontend/common/sharp_scale.h"
#include "frontend/common/text_panel.h"
#include "game/game.h"

namespace vorn2 {

namespace {

constexpr int CELL = 8;
constexpr int COLUMNS = 2;
constexpr int ROWS = SLOT_COUNT / COLUMNS;
constexpr int SLOT_W = 300;
constexpr int SLOT_H = SAVE_PICTURE_HEIGHT + 4;
// Whole characters beside the picture, less three gaps of 4 pixels: (300 - 64 - 12) / 8 = 28.
constexpr int TEXT_COLUMNS = (SLOT_W - SAVE_PICTURE_WIDTH - 3 * 4) / CELL;
constexpr int TOP = 3 * CELL;
constexpr int PANEL_W = COLUMNS * SLOT_W + 3 * CELL;

std::string persons(int met, Language l) {
  if (met == 1) return in(l, "1 personne rencontrée", "1 person met");
  return std::to_string(met) + in(l, " personnes rencontrées", " persons met");
}

// FNV-1a over the bytes with two bases: 128 bits against collisions.
std::uint64_t fnv(std::span<const std::uint8_t> bytes, std::uint64_t basis) {
  std::uint64_t h = basis;
  // The product wraps modulo 2^64, as unsigned arithmetic defines. Another basis or prime would
  // give the same save another name, and a picture kept under the former name would no longer be
  // found.
  for (const std::uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ULL;
  return h;
}

}  // namespace

std::string slot_date(std::time_t written, Language l) {
  std::tm parts{};
  localtime_r(&written, &parts);
  char text[32];
  return std::strftime(text, sizeof text, l == Language::English ? "%Y-%m-%d %H:%M" : "%d/%m/%Y %H:%M", &parts) ? text
                                                                                                                : "?";
}

std::vector<SlotView> slot_views(
    const std::vector<SavedSlot>& slots, Language language,
    const std::function<std::optional<std::string>(int chapter)>& heading,
    const std::function<std::optional<RgbaPicture>(std::span<const std::uint8_t> save)>& picture) {
  std::vector<SlotView> views(SLOT_COUNT);
  for (int digit = 0; digit < SLOT_COUNT; ++digit) views[static_cast<std::size_t>(digit)].digit = digit;
  for (const SavedSlot& slot : slots) {
    // The digit is used as an index into `views`, so one out of range must be passed over here.
    if (slot.digit < 0 || slot.digit >= SLOT_COUNT) continue;
    SlotView& view = views[static_cast<std::size_t>(slot.digit)];
    view.date = slot_date(slot.written, language);
    const std::optional<SavedGameSummary> game = saved_game_summary(slot.bytes);
    // A file that does not parse keeps its date but gets no heading or picture; neither callback
    // is asked about it.
    if (!game) {
      view.kind = SlotView::Kind::NotAGame;
      continue;
    }
    view.kind = SlotView::Kind::Game;
    // When the game gives no heading, the chapter's number stands in for it, as in "Chapter 4".
    view.heading =
        heading(game->chapter).value_or(in(language, "Chapitre ", "Chapter ") + std::to_string(game->chapter));
    view.persons_met = game->persons_met;
    view.picture = picture(slot.bytes);
  }
  return views;
}

std::vector<std::string> slot_text(const SlotView& slot, Language l) {
  const std::string digit = std::to_string(slot.digit) + "  ";
  switch (slot.kind) {
    case SlotView::Kind::Empty: return {digit + in(l, "libre", "empty")};
    case SlotView::Kind::NotAGame:
      return {digit + in(l, "pas une partie sauvée", "not a saved game"), "   " + slot.date};
    case SlotView::Kind::Game: break;
  }
  return {digit + slot.heading, "   " + persons(slot.persons_met, l), "   " + slot.date};
}

SavesPanel saves_panel(const std::vector<SlotView>& slots, Language l, bool picking) {
  const int height = TOP + ROWS * (SLOT_H + 4) + 3 * CELL;
  SavesPanel panel{filled_picture(PANEL_W, height, PANEL_BACKGROUND), {}};
  draw_text(panel.picture, CELL, CELL,
            picking ? in(l, "Choisissez un emplacement (0 à 9)", "Choose a slot (0 to 9)")
                    : in(l, "Parties sauvées", "Saved games"),
            PANEL_INK);
  for (int digit = 0; digit < SLOT_COUNT; ++digit) {
    // Digits run down the first column and then down the second. With five rows, digit 7 is in
    // column 1, row 2: x = 8 + 308 = 316, y = 24 + 2 * 56 = 136.
    const Rect area{CELL + (digit / ROWS) * (SLOT_W + CELL), TOP + (digit % ROWS) * (SLOT_H + 4), SLOT_W, SLOT_H};
    // Added even when no view has this digit, because slot_at() takes the index in this list for
    // the digit.
    panel.slots.push_back(area);
    fill_rect(panel.picture, area, BUTTON_FACE);
    // Found by digit and not by index, so `slots` may be in another order or lack some; a digit
    // without a view stays a blank face.
    const auto at = std::find_if(slots.begin(), slots.end(), [&](const SlotView& s) { return s.digit == digit; });
    if (at == slots.end()) continue;
    if (at->picture) draw_picture(panel.picture, area.x + 2, area.y + 2, *at->picture);
    std::vector<std::string> lines;
    for (const std::string& line : slot_text(*at, l)) {
      // A long heading goes on as many lines as the slot has room for.
      std::string rest = line;
      while (text_width(rest) > TEXT_COLUMNS * CELL) {
        const std::string codes = font_text(rest);
        std::size_t cut = rest.rfind(' ', rest.size());
        while (cut != std::string::npos && cut > 0 && text_width(rest.substr(0, cut)) > TEXT_COLUMNS * CELL) {
          cut = rest.rfind(' ', cut - 1);
        }
        if (cut == std::string::npos || cut == 0) break;
        lines.push_back(rest.substr(0, cut));
        rest = "   " + rest.substr(cut + 1);
      }
      lines.push_back(rest);
    }
    // The picture ends 66 pixels into the slot and the text starts at 72, so 28 characters end at
    // 296 of the 300.
    const int text_x = area.x + SAVE_PICTURE_WIDTH + 8;
    // Lines are 10 pixels apart and those that do not fit are left undrawn: in 52 pixels there is
    // room for five, since a sixth would need 60.
    for (std::size_t i = 0; i < lines.size() && static_cast<int>(i + 1) * (CELL + 2) <= SLOT_H; ++i) {
      draw_text(panel.picture, text_x, area.y + 3 + static_cast<int>(i) * (CELL + 2), lines[i], PANEL_INK);
    }
  }
  draw_text(panel.picture, CELL, height - 2 * CELL,
            picking ? in(l, "Un chiffre ou un clic choisit, Échap annule.", "A digit or a click chooses, Esc cancels.")
                    : in(l, "Une touche ou un clic pour revenir au jeu.", "Any key or click goes back to the game."),
            PANEL_INK);
  return panel;
}

std::optional<int> slot_at(const SavesPanel& panel, int x, int y) {
  for (std::size_t digit = 0; digit < panel.slots.size(); ++digit) {
    // The gaps between slots, the heading and the last line belong to no slot and give nullopt.
    if (contains(panel.slots[digit], x, y)) return static_cast<int>(digit);
  }
  return std::nullopt;
}

RgbaPicture save_picture(const RgbImage& scene) {
  const RgbImage small = area_average(scene, SAVE_PICTURE_WIDTH, SAVE_PICTURE_HEIGHT);
  RgbaPicture picture{small.width, small.height, {}};
  picture.rgba.reserve(small.rgb.size() / 3 * 4);
  for (std::size_t p = 0; p < small.rgb.size(); p += 3) {
    // Three bytes a pixel become four, with alpha 255 for opaque.
    picture.rgba.insert(picture.rgba.end(), {small.rgb[p], small.rgb[p + 1], small.rgb[p + 2], 255});
  }
  return picture;
}

std::string save_picture_name(std::span<const std::uint8_t> save) {
  char name[40];
  // Each half is padded to 16 digits, so the name has a fixed length: 32 digits, ".png" and the
  // final null take 37 of the 40 bytes.
  std::snprintf(name, sizeof name, "%016llx%016llx.png",
                static_cast<unsigned long long>(fnv(save, 0xcbf29ce484222325ULL)),
                static_cast<unsigned long long>(fnv(save, 0x84222325cbf29ce4ULL)));
  return name;
}

}  // namespace vorn2
