/*
 * Checks the two functions that share out a key press between them. key_codes turns an SDL
 * scancode and the Num Lock state into PC key bytes, and text_codes turns typed UTF-8 text into
 * bytes. Where one answers for a key the other gives an empty result, so a caller that feeds both
 * gets the key once.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "frontend/sdl/key_map.h"

namespace vorn2 {
namespace {

TEST(SdlKeyMap, KeysByPositionGiveThePcCodes) {
  const struct {
    SDL_Scancode scancode;
    // One byte for a key with an ASCII code, such as 0x0D for Enter; otherwise 0 and then the scan
    // code, such as 0, 0x48 for Up.
    KeyBytes codes;
  } cases[] = {
      {SDL_SCANCODE_UP, {0, 0x48}},     {SDL_SCANCODE_DOWN, {0, 0x50}},     {SDL_SCANCODE_LEFT, {0, 0x4B}},
      {SDL_SCANCODE_RIGHT, {0, 0x4D}},  {SDL_SCANCODE_HOME, {0, 0x47}},     {SDL_SCANCODE_END, {0, 0x4F}},
      {SDL_SCANCODE_PAGEUP, {0, 0x49}}, {SDL_SCANCODE_PAGEDOWN, {0, 0x51}}, {SDL_SCANCODE_INSERT, {0, 0x52}},
      {SDL_SCANCODE_DELETE, {0, 0x53}}, {SDL_SCANCODE_F1, {0, 0x3B}},       {SDL_SCANCODE_F2, {0, 0x3C}},
      {SDL_SCANCODE_F7, {0, 0x41}},     {SDL_SCANCODE_F10, {0, 0x44}},      {SDL_SCANCODE_RETURN, {0x0D}},
      {SDL_SCANCODE_KP_ENTER, {0x0D}},  {SDL_SCANCODE_ESCAPE, {0x1B}},      {SDL_SCANCODE_BACKSPACE, {0x08}},
      {SDL_SCANCODE_TAB, {0x09}},       {SDL_SCANCODE_SPACE, {0x20}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(key_codes(c.scancode, false), c.codes) << SDL_GetScancodeName(c.scancode);
    // Num Lock must make no difference to these keys.
    EXPECT_EQ(key_codes(c.scancode, true), c.codes) << SDL_GetScancodeName(c.scancode);
  }
}

TEST(SdlKeyMap, CharacterKeysAndHostShortcutsGiveNothingByPosition) {
  // Letters come as text in the player's layout; F11 and F12 belong to the host.
  for (SDL_Scancode s :
       {SDL_SCANCODE_A, SDL_SCANCODE_Q, SDL_SCANCODE_O, SDL_SCANCODE_1, SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_F11,
        SDL_SCANCODE_F12, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RALT, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_PLUS}) {
    // Keypad 5 is empty even with Num Lock off, unlike the other keypad digits.
    EXPECT_EQ(key_codes(s, false), KeyBytes{}) << SDL_GetScancodeName(s);
  }
}

TEST(SdlKeyMap, TheKeypadMovesWithNumLockOffAndTypesDigitsWithItOn) {
  const struct {
    SDL_Scancode scancode;
    std::uint8_t scan;
  } cases[] = {{SDL_SCANCODE_KP_7, 0x47},     {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49},
               {SDL_SCANCODE_KP_4, 0x4B},     {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_KP_1, 0x4F},
               {SDL_SCANCODE_KP_2, 0x50},     {SDL_SCANCODE_KP_3, 0x51}, {SDL_SCANCODE_KP_0, 0x52},
               {SDL_SCANCODE_KP_PERIOD, 0x53}};
  for (const auto& c : cases) {
    EXPECT_EQ(key_codes(c.scancode, false), (KeyBytes{0, c.scan})) << SDL_GetScancodeName(c.scancode);
    // The digit comes as text, so a code here as well would move and type at once.
    EXPECT_EQ(key_codes(c.scancode, true), KeyBytes{}) << SDL_GetScancodeName(c.scancode);
  }
}

TEST(SdlKeyMap, TextGivesItsPrintableAsciiOnly) {
  EXPECT_EQ(text_codes("a"), KeyBytes{'a'});
  EXPECT_EQ(text_codes("O"), KeyBytes{'O'});
  EXPECT_EQ(text_codes(";"), KeyBytes{';'});
  // What an AZERTY layout types on its own keys: accented letters are not
  // game keys, the others arrive as the characters shown.
  EXPECT_EQ(text_codes("é"), KeyBytes{});
  EXPECT_EQ(text_codes("\xC2\xA7"), KeyBytes{});  // "§"
  EXPECT_EQ(text_codes("a\xC3\xA9@"), (KeyBytes{'a', '@'}));
  // The two ends of the accepted range, 0x21 and 0x7E; space at 0x20 and DEL at 0x7F fall just
  // outside.
  EXPECT_EQ(text_codes("~!"), (KeyBytes{'~', '!'}));
  // The space bar comes by position; control characters and DEL are no text.
  EXPECT_EQ(text_codes(" "), KeyBytes{});
  EXPECT_EQ(text_codes("\x7F\x1B\r"), KeyBytes{});
}

}  // namespace
}  // namespace vorn2
