#pragma once
#include <functional>

#include "core/display_state.h"
#include "core/game_state.h"
#include "core/input_state.h"
#include "core/music_state.h"
#include "core/picture_state.h"
#include "core/save_state.h"
#include "core/text_state.h"
#include "platform/machine.h"

namespace vorn2 {

// Everything the program keeps for the whole run, beside the machine it runs on.
struct Engine {
  explicit Engine(Machine& m) : machine(m) {}

  Machine& machine;
  GameState game;
  DisplayState display;
  TextState text;
  PictureState picture;
  InputState input;
  MusicState music;
  SaveState save;
  // Told the number of each message once it is shown, for a host that reads
  // the texts out; nothing of the program looks at it.
  std::function<void(int)> message_shown;
};

}  // namespace vorn2
