#pragma once
#include <string>

#include "e2e/script.h"
#include "e2e/seven_chapter_game.h"

namespace vorn2::test {

// The shortest play of the seven-chapter game: from the title page through
// every chapter to the last picture, and Esc there; `pace` passes before
// every choice, as a player looks and thinks.
inline std::string shortest_play(const std::string& pace = "") {
  Script s;
  s.pace(pace).key("Enter").key("Space").homed();
  // Chapter 0: the captain tells of the sea, which opens the sailor, whose
  // outcome moves the pilot to step 99.
  s.choose(MEET).choose(TALK).choose(NEXT_CHOICE).choose(CONFIRM);
  s.choose(NEXT_PERSON).choose(TALK).choose(CONFIRM).homed();
  // Chapter 1: the hermit, who knows of the way, says goodbye and ends it.
  s.choose(MEET).choose(TALK).choose(CONFIRM).choose(CONFIRM).homed();
  for (int chapter = 2; chapter <= 5; ++chapter) s.choose(MEET).choose(TALK).homed();
  s.choose(MEET).choose(TALK).key("Esc");
  return s.text();
}

}  // namespace vorn2::test
