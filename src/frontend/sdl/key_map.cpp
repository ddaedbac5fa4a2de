/*
 * Translates SDL keyboard input into key bytes by two separate routes. Named keys go by scancode
 * through key_codes(), and printable characters go by typed text through text_codes(). The routes
 * are kept from overlapping, so that one key press does not yield its bytes twice.
 */
#include "frontend/sdl/key_map.h"

#include <utility>

namespace vorn2 {

namespace {

// The key names of the script's table, by position.
const char* key_name(SDL_Scancode scancode, bool num_lock) {
  // These keys do not depend on Num Lock, so they are tried before it is looked at; keypad Enter
  // is among them.
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return "Enter";
    case SDL_SCANCODE_ESCAPE: return "Esc";
    case SDL_SCANCODE_BACKSPACE: return "Backspace";
    case SDL_SCANCODE_TAB: return "Tab";
    case SDL_SCANCODE_SPACE: return "Space";
    case SDL_SCANCODE_UP: return "Up";
    case SDL_SCANCODE_DOWN: return "Down";
    case SDL_SCANCODE_LEFT: return "Left";
    case SDL_SCANCODE_RIGHT: return "Right";
    case SDL_SCANCODE_HOME: return "Home";
    case SDL_SCANCODE_END: return "End";
    case SDL_SCANCODE_PAGEUP: return "PgUp";
    case SDL_SCANCODE_PAGEDOWN: return "PgDn";
    case SDL_SCANCODE_INSERT: return "Ins";
    case SDL_SCANCODE_DELETE: return "Del";
    case SDL_SCANCODE_F1: return "F1";
    case SDL_SCANCODE_F2: return "F2";
    case SDL_SCANCODE_F3: return "F3";
    case SDL_SCANCODE_F4: return "F4";
    case SDL_SCANCODE_F5: return "F5";
    case SDL_SCANCODE_F6: return "F6";
    case SDL_SCANCODE_F7: return "F7";
    case SDL_SCANCODE_F8: return "F8";
    case SDL_SCANCODE_F9: return "F9";
    case SDL_SCANCODE_F10: return "F10";
    default: break;
  }
  // With Num Lock on the keypad types digits, which arrive as text.
  if (num_lock) return nullptr;
  // Without Num Lock the keypad acts as the cursor block: 8 is Up and 7 is Home.
  switch (scancode) {
    case SDL_SCANCODE_KP_8: return "Up";
    case SDL_SCANCODE_KP_2: return "Down";
    case SDL_SCANCODE_KP_4: return "Left";
    case SDL_SCANCODE_KP_6: return "Right";
    case SDL_SCANCODE_KP_7: return "Home";
    case SDL_SCANCODE_KP_1: return "End";
    case SDL_SCANCODE_KP_9: return "PgUp";
    case SDL_SCANCODE_KP_3: return "PgDn";
    case SDL_SCANCODE_KP_0: return "Ins";
    case SDL_SCANCODE_KP_PERIOD: return "Del";
    default: return nullptr;
  }
}

}  // namespace

KeyBytes key_codes(SDL_Scancode scancode, bool num_lock) {
  const char* name = key_name(scancode, num_lock);
  // Letters and other keys without a name yield nothing here, since they arrive as text.
  if (!name) return {};
  std::optional<KeyBytes> bytes = key_bytes(name);
  // A name that the table does not know also gives an empty result.
  return bytes ? std::move(*bytes) : KeyBytes{};
}

KeyBytes text_codes(std::string_view utf8) {
  KeyBytes codes;
  // The text is walked byte by byte, not by character, which is enough because only ASCII is kept.
  for (const char c : utf8) {
    const auto byte = static_cast<std::uint8_t>(c);
    // Keeps 0x21 to 0x7E. Space, 0x20, is left out because key_codes() already handles it. The
    // bytes of a non-ASCII character are 0x80 or above, so "é" (C3 A9) adds nothing, while "a"
    // adds 0x61.
    if (byte > 0x20 && byte < 0x7F) codes.push_back(byte);
  }
  return codes;
}

}  // namespace vorn2
