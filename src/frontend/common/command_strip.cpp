/*
 * Builds the strip's picture and finds the command under a pixel. Labels, areas and commands are
 * tied together by their index in command_buttons, so the lists must keep the same order and
 * length. Drawing and hit testing both take their rectangles from command_button_areas, which
 * keeps a click in step with what is shown.
 */
#include "frontend/common/command_strip.h"

#include "frontend/common/text_panel.h"

namespace vorn2 {

namespace {

constexpr int GAP = 4;

}  // namespace

std::vector<CommandButton> command_buttons(Language l) {
  return {
      {Command::Save, in(l, "Sauver", "Save")},    {Command::Restore, in(l, "Charger", "Restore")},
      {Command::Undo, in(l, "Annuler", "Undo")},   {Command::Replay, in(l, "Rejouer", "Replay")},
      {Command::Music, in(l, "Musique", "Music")}, {Command::Quit, in(l, "Quitter", "Quit")},
      {Command::Help, in(l, "Aide", "Help")},
  };
}

// The letters are the initials of the French labels in both languages: Restore types c for
// "Charger", Undo types a for "Annuler".
std::optional<KeyBytes> command_key(Command command) {
  switch (command) {
    case Command::Save: return key_bytes("s");
    case Command::Restore: return key_bytes("c");
    case Command::Undo: return key_bytes("a");
    case Command::Replay: return key_bytes("r");
    case Command::Music: return key_bytes("F1");
    case Command::Quit: return key_bytes("Esc");
    case Command::Help: return std::nullopt;
  }
  return std::nullopt;
}

std::vector<Rect> command_button_areas(Language language) {
  const std::size_t n = command_buttons(language).size();
  std::vector<Rect> areas;
  // With 7 buttons the step is (640 - 4) / 7 = 90 pixels, of which 86 are button and 4 gap; the
  // last button ends at 630, and the remainder stays empty at the right.
  const int width = (STRIP_WIDTH - GAP) / static_cast<int>(n);
  for (std::size_t i = 0; i < n; ++i) {
    areas.push_back({GAP + static_cast<int>(i) * width, GAP, width - GAP, STRIP_HEIGHT - 2 * GAP});
  }
  return areas;
}

RgbaPicture command_strip_picture(Language language) {
  RgbaPicture strip = filled_picture(STRIP_WIDTH, STRIP_HEIGHT, PANEL_BACKGROUND);
  const std::vector<CommandButton> buttons = command_buttons(language);
  const std::vector<Rect> areas = command_button_areas(language);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    fill_rect(strip, areas[i], BUTTON_FACE);
    const int text_w = text_width(buttons[i].label);
    draw_text(strip, areas[i].x + (areas[i].w - text_w) / 2, areas[i].y + (areas[i].h - 8) / 2, buttons[i].label,
              PANEL_INK);
  }
  return strip;
}

std::optional<Command> command_at(Language language, int x, int y) {
  const std::vector<Rect> areas = command_button_areas(language);
  const std::vector<CommandButton> buttons = command_buttons(language);
  for (std::size_t i = 0; i < areas.size(); ++i) {
    // The gaps and margins belong to no button, so a click there gives nothing.
    if (contains(areas[i], x, y)) return buttons[i].command;
  }
  return std::nullopt;
}

}  // namespace vorn2
