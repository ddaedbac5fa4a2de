#pragma once
#include <SDL_scancode.h>

#include <string_view>

#include "frontend/common/key_names.h"

namespace vorn2 {

// The input codes of a key found by its position on the keyboard: the
// extended keys as 0 then the PC scan code (the keypad's with Num Lock off
// too), and Enter, Esc, Backspace, Tab and Space. Empty for the keys whose
// characters come as typed text and for keys the program has no code for.
KeyBytes key_codes(SDL_Scancode scancode, bool num_lock);

// The input codes of text as the player's layout typed it: its printable
// ASCII characters. The space bar comes by position instead; characters
// outside ASCII are no game keys and give nothing.
KeyBytes text_codes(std::string_view utf8);

}  // namespace vorn2
