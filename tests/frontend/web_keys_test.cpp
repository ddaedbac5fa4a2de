/*
 * Checks how a browser key event becomes the bytes the program reads from its keyboard. Tables of
 * events go through expect_cases, which compares the result of dom_key_bytes with the expected
 * bytes. Editing, cursor and function keys are decided by the physical key, characters by what the
 * layout typed, and the keypad's digits and point by Num Lock as well.
 */
#include <gtest/gtest.h>

#include "frontend/web/dom_keys.h"

namespace vorn2 {
namespace {

// One key event and its expected result. In the DOM, code names the physical place of the key and
// key is what the layout makes of it. Empty bytes mean that the event types nothing; an extended
// key is a 0 followed by its scan code.
struct Case {
  const char* code;
  const char* key;
  bool num_lock;
  bool left_alt;
  KeyBytes bytes;
};

// A failed case does not stop the ones after it, and since all the cases share one check, the
// message has to say which event failed.
void expect_cases(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(dom_key_bytes({c.code, c.key, c.num_lock, c.left_alt}), c.bytes)
        << c.code << " / " << c.key << (c.num_lock ? " num lock" : "") << (c.left_alt ? " left alt" : "");
  }
}

// ArrowLeft is tried with Num Lock on and still gives 0, 4Bh: the lock does not turn the separate
// arrows into digits.
TEST(WebKeys, ExtendedKeysComeFromThePhysicalKey) {
  expect_cases({
      {"ArrowUp", "ArrowUp", false, false, {0, 0x48}},
      {"ArrowDown", "ArrowDown", false, false, {0, 0x50}},
      {"ArrowLeft", "ArrowLeft", true, false, {0, 0x4B}},
      {"ArrowRight", "ArrowRight", false, false, {0, 0x4D}},
      {"Home", "Home", false, false, {0, 0x47}},
      {"End", "End", false, false, {0, 0x4F}},
      {"PageUp", "PageUp", false, false, {0, 0x49}},
      {"PageDown", "PageDown", false, false, {0, 0x51}},
      {"Insert", "Insert", false, false, {0, 0x52}},
      {"Delete", "Delete", false, false, {0, 0x53}},
      {"F1", "F1", false, false, {0, 0x3B}},
      {"F10", "F10", false, false, {0, 0x44}},
      {"Enter", "Enter", false, false, {0x0D}},
      {"NumpadEnter", "Enter", true, false, {0x0D}},
      {"Escape", "Escape", false, false, {0x1B}},
      {"Backspace", "Backspace", false, false, {0x08}},
      {"Tab", "Tab", false, false, {0x09}},
      {"Space", " ", false, false, {0x20}},
      // A key the layout names otherwise is still the key at that place.
      {"Escape", "Unidentified", false, false, {0x1B}},
  });
}

// There is no field for Shift, because the capital O already arrives as key. The left Alt flag is
// what separates the last two cases: "@" comes through without it, while "x" with it gives
// nothing.
TEST(WebKeys, CharactersComeAsTheLayoutTypesThem) {
  expect_cases({
      // AZERTY: the key at the place of Q types "a", the undo key.
      {"KeyQ", "a", false, false, {'a'}},
      {"KeyA", "q", false, false, {'q'}},
      {"Digit1", "&", false, false, {'&'}},
      {"KeyO", "O", false, false, {'O'}},
      {"Semicolon", ";", false, false, {';'}},
      // AltGr types; left Alt with a letter was never the letter.
      {"Digit0", "@", false, false, {'@'}},
      {"KeyX", "x", false, true, {}},
  });
}

// Nothing means no bytes at all, not a zero or a substitute character. The two UTF-8 bytes of é
// must not get through as two characters.
TEST(WebKeys, KeysThatTypeNothingTheProgramKnowsGiveNothing) {
  expect_cases({
      {"KeyE", "\xC3\xA9", false, false, {}},  // é, not in the program's character set
      {"BracketLeft", "Dead", false, false, {}},
      {"ShiftLeft", "Shift", false, false, {}},
      {"F11", "F11", false, false, {}},
      {"F12", "F12", false, false, {}},
      {"ContextMenu", "ContextMenu", false, false, {}},
  });
}

// Numpad8 gives 0, 48h with the lock off and "8" with it on. The plus key types in either table
// position's sense of a character, so it is tried with the lock off.
TEST(WebKeys, TheKeypadMovesWithNumLockOffAndTypesWithItOn) {
  expect_cases({
      {"Numpad8", "ArrowUp", false, false, {0, 0x48}},
      {"Numpad2", "ArrowDown", false, false, {0, 0x50}},
      {"Numpad4", "ArrowLeft", false, false, {0, 0x4B}},
      {"Numpad6", "ArrowRight", false, false, {0, 0x4D}},
      {"Numpad7", "Home", false, false, {0, 0x47}},
      {"Numpad1", "End", false, false, {0, 0x4F}},
      {"Numpad9", "PageUp", false, false, {0, 0x49}},
      {"Numpad3", "PageDown", false, false, {0, 0x51}},
      {"Numpad0", "Insert", false, false, {0, 0x52}},
      {"NumpadDecimal", "Delete", false, false, {0, 0x53}},
      {"Numpad5", "Clear", false, false, {}},
      {"Numpad8", "8", true, false, {'8'}},
      {"NumpadDecimal", ".", true, false, {'.'}},
      {"NumpadAdd", "+", false, false, {'+'}},
  });
}

}  // namespace
}  // namespace vorn2
