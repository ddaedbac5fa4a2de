#pragma once
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "authoring/verbatim.h"
#include "core/game_state.h"
#include "core/story_records.h"
#include "core/zone_roles.h"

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

// One move of the player: choosing zone `zone` (1-12) with the pointer on a
// cell where it is the first live zone, or (zone 0) Esc with the quit prompt
// answered no. `live` says which zones were live: bit 0 for flag 0 (meet
// used), bits 1-5 for flags 10-14 (picture zones open).
struct Move {
  int zone = 0;
  int live = 0;
};

// The moves from the start `start` (an index into the starts searched) to an
// end of the chapter, or to the game's last picture.
struct Road {
  std::size_t start = 0;
  std::vector<Move> moves;
};

// What the search saw anywhere in the chapter: the etats shown open and
// blocked (by index), the choices whose outcome it applied (by etat × 3 +
// choice), with their conditions met or not, and the zones chosen.
struct Coverage {
  std::bitset<ETAT_COUNT> open;
  std::bitset<ETAT_COUNT> blocked;
  std::bitset<ETAT_COUNT * ETAT_CHOICES> taken_met;
  std::bitset<ETAT_COUNT * ETAT_CHOICES> taken_unmet;
  std::bitset<ZONE_COUNT + 1> zones;
};

struct SearchResult {
  bool can_end = false;       // a person's step becomes 99 after an action
  bool last_picture = false;  // the chapter draws frame 13 at (0, 0) as chapter 6
  bool cut = false;           // the search stopped at its bound
  std::size_t states = 0;
  std::vector<ChapterStart> ends;  // what the next chapter starts with, one for each way this one ends
  std::vector<Road> end_roads;     // the first road found to each of `ends`
  Road last_picture_road;          // the first road found to the last picture
  Coverage seen;
  // By etat index: the first road found to a talk that shows the etat open.
  std::map<int, Road> etat_roads;
};

// The zone the pointer at (row, column) chooses when the zones in `live`
// are live (see Move), 0 when none: the first live zone holding the
// pointer's hot spot.
int zone_under_pointer(const authoring::Bytes& tables, int live, int row, int column);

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
