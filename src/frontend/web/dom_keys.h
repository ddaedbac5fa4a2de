#pragma once
#include <string_view>

#include "frontend/common/key_names.h"

namespace vorn2 {

// A key press as the page sees it: the physical key (`code`, "ArrowUp",
// "Numpad8"), what the player's layout types (`key`, "a", "ArrowUp"), Num
// Lock, and whether only the left Alt is held (AltGr types, left Alt does not).
struct DomKey {
  std::string_view code;
  std::string_view key;
  bool num_lock = false;
  bool left_alt = false;
};

// The bytes the press puts into the keyboard buffer, by the layout rule of the
// window: characters as typed, extended keys from the physical key.
KeyBytes dom_key_bytes(const DomKey& press);

}  // namespace vorn2
