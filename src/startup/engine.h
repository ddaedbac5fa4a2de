#pragma once
#include "display/display_driver.h"
#include "input/input_state.h"
#include "music/music_state.h"
#include "picture/picture_state.h"
#include "platform/machine.h"
#include "save/save_state.h"
#include "startup/game_state.h"
#include "text/text_state.h"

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
};

}  // namespace vorn2
