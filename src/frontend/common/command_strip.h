#pragma once
#include <optional>
#include <string>
#include <vector>

#include "frontend/common/key_names.h"
#include "frontend/common/language.h"
#include "frontend/common/layout.h"
#include "frontend/common/rgba_picture.h"

namespace vorn2 {

// The commands a player who has only a mouse or a touch screen can reach:
// the game's command keys, and the host's help.
enum class Command { Save, Restore, Undo, Replay, Music, Quit, Help };

struct CommandButton {
  Command command;
  std::string label;  // in the player's language
};

// The buttons of the strip, in their order.
std::vector<CommandButton> command_buttons(Language language);

// The key the original program knew for a command, which the button types;
// nothing for Help, which is the host's.
std::optional<KeyBytes> command_key(Command command);

// The strip as a host lays it over the bottom of the picture: STRIP_WIDTH x
// STRIP_HEIGHT pixels in the game's font, the buttons side by side.
inline constexpr int STRIP_WIDTH = 640;
inline constexpr int STRIP_HEIGHT = 24;
RgbaPicture command_strip_picture(Language language);
// Where each button lies in the strip's picture, in the order of command_buttons.
std::vector<Rect> command_button_areas(Language language);
// The button under pixel x, y of the strip's picture.
std::optional<Command> command_at(Language language, int x, int y);

}  // namespace vorn2
