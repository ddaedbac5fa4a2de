#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "frontend/common/key_names.h"
#include "frontend/common/pointer_keys.h"
#include "platform/clock.h"
#include "platform/game_port.h"

namespace vorn2::test {

// One thing a random player does at a wait: key presses (one or more, as a
// mouse click makes them: the walk to the clicked cell, then the choose key),
// a push of the joystick, or a pause.
struct PlayerAction {
  std::vector<KeyBytes> presses;
  std::optional<JoystickInput> stick;
  std::uint64_t pause_cycles = 0;
};

// A stream of key, joystick and mouse input drawn from a seed: the same seed
// gives the same stream. Mostly pointer moves and choices, with every command
// key, digits for the slot prompts and some keys that mean nothing.
class RandomPlayer {
 public:
  // picture_w x picture_h: the adapter's picture, where the mouse clicks;
  // `program` the part of it the program draws.
  RandomPlayer(std::uint64_t seed, int picture_w, int picture_h, PictureRect program)
      : random_(seed), picture_w_(picture_w), picture_h_(picture_h), program_(program) {}

  PlayerAction next(PointerCell pointer) {
    const int roll = below(100);
    if (roll < 35) return press(MOVES[below(std::size(MOVES))]);
    if (roll < 50) return press(below(2) ? "Enter" : "Space");
    if (roll < 58) return press(COMMANDS[below(std::size(COMMANDS))]);
    if (roll < 63) return {{KeyBytes{static_cast<std::uint8_t>('0' + below(10))}}, {}, 0};
    if (roll < 67) return {{KeyBytes{static_cast<std::uint8_t>(0x21 + below(0x5E))}}, {}, 0};
    if (roll < 78) return stick();
    if (roll < 92) return click(pointer);
    return {{}, {}, cycles_from_seconds(0.01 * below(150))};
  }

 private:
  static constexpr const char* MOVES[] = {"Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn"};
  // Undo, replay, save, restore, quit (and its answer), music; some twice
  // over, as the letters and as the extended keys with the same codes.
  static constexpr const char* COMMANDS[] = {"a", "A", "r",  "R",  "s",   "S",   "c",  "C",  "Esc",
                                             "O", "o", "F1", "F2", "Del", "Ins", "F7", "F9", "Tab"};

  int below(std::size_t n) { return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, n - 1)(random_)); }

  static PlayerAction press(const char* name) { return {{*key_bytes(name)}, {}, 0}; }

  // Full or part deflection on each axis, sometimes a button.
  PlayerAction stick() {
    static constexpr double POSITIONS[] = {-1.0, -0.6, 0.0, 0.0, 0.6, 1.0};
    JoystickInput held{true, POSITIONS[below(6)], POSITIONS[below(6)], below(6) == 0, below(8) == 0};
    return {{}, held, 0};
  }

  // A click anywhere on the picture: the walk to its cell and the choose
  // key, or nothing off the logical screen (the Hercules picture's border).
  PlayerAction click(PointerCell pointer) {
    const PicturePixel pixel{below(static_cast<std::size_t>(picture_w_)), below(static_cast<std::size_t>(picture_h_))};
    const auto cell = cell_at_pixel(program_, pixel);
    if (!cell) return {};
    PlayerAction action{pointer_walk(pointer, *cell), {}, 0};
    action.presses.push_back(choose_key());
    return action;
  }

  std::mt19937_64 random_;
  int picture_w_;
  int picture_h_;
  PictureRect program_;
};

}  // namespace vorn2::test
