#pragma once
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "authoring/verbatim.h"
#include "core/game_state.h"

namespace vorn2::studio {

// What a chapter starts with besides its own story tables: the story flags
// 20-255 that the chapter before left (0-19 are cleared at every chapter
// start), and the state variables a chapter load does not reset.
struct ChapterStart {
  std::bitset<FLAG_COUNT> flags;
  std::uint8_t current_person = 0;
  std::int16_t current_step = 0;
  std::int16_t current_etat = 0;
  std::uint8_t persons_met = 0;
  std::uint8_t shown_picture = 255;
  bool operator==(const ChapterStart&) const = default;
};

struct SearchResult {
  bool can_end = false;       // a person's step becomes 99 after an action
  bool last_picture = false;  // the chapter draws frame 13 at (0, 0) as chapter 6
  bool cut = false;           // the search stopped at its bound
  std::size_t states = 0;
  std::vector<ChapterStart> ends;  // what the next chapter starts with, one for each way this one ends
};

// Plays chapter `chapter` of the story `tables` from each of `starts`, as
// the engine's rules do, trying every choice a player can make: every zone
// the pointer can reach and that is live, in the main loop and in an etat's
// choice loop, and the quit prompt answered no, which makes the engine forget
// the picture on the screen. A state of the search is the persons' steps and
// meetings, the flags in `relevant` (those that this or a later chapter
// reads, and the ones that make zones live), the current person, step and
// etat, whether persons were met, the picture on screen, and where in an
// etat's choices the player stands. The search visits at most `bound` states.
SearchResult search_chapter(const authoring::Bytes& tables, int chapter, const std::vector<ChapterStart>& starts,
                            const std::bitset<FLAG_COUNT>& relevant, std::size_t bound);

// The flags that story tables test: the etats' required flags and their
// choices' conditions.
std::bitset<FLAG_COUNT> flags_read(const authoring::Bytes& tables);

}  // namespace vorn2::studio
