#pragma once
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
};

}  // namespace vorn2
