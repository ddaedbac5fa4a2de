#pragma once
#include "e2e/script.h"
#include "support/test_game.h"

namespace vorn2::test {

// The cells that every chapter of the seven-chapter game answers to.
inline constexpr Cell NOWHERE{1, 1};
// By the hot spot rule of Cell, row 18, column 6 is pixel (51, 149), inside previous_choice's area
// of x 48 to 79 and y 144 to 159. The other cells follow from their areas in the same way.
inline constexpr Cell PREVIOUS_CHOICE{18, 6};  // zone 1
inline constexpr Cell NEXT_CHOICE{20, 6};      // zone 2
// Row 23 puts the hot spot at y 189, below the talk area, which ends at y 183. Columns 1 and 3
// give x 11 and 27, on either side of the border between x 23 and 24.
inline constexpr Cell PREVIOUS_PERSON{23, 1};  // zone 3
inline constexpr Cell NEXT_PERSON{23, 3};      // zone 4
inline constexpr Cell TALK{18, 1};             // zone 5
inline constexpr Cell CONFIRM{22, 6};          // zone 6
inline constexpr Cell MEET{5, 17};             // zone 7
// Only chapter 0 passes this zone to zones(). Its area starts at (244, 12), and column 31 is the
// first to reach it: x is 251 there, but 243 in column 30.
inline constexpr Cell PICTURE_1{1, 31};        // zone 8

// Story flags of the game (its game.toml numbers them from 20).
inline constexpr int MET_THE_CAPTAIN = 20;
// No story here sets this flag, so the captain's "thanks" choice, which requires it, takes its
// `otherwise` branch.
inline constexpr int HAS_TICKET = 21;
inline constexpr int THANKED = 22;
// Set by the choice of captain_sea in chapter 0; required there by sailor_waiting and in chapter 1
// by the hermit's "ask_way".
inline constexpr int KNOWS_THE_WAY = 23;
inline constexpr int ATE_SOUP = 24;

// Chapter 0 in numbers: persons, their first etats, texts and frames, in the
// order the sources give them.
namespace harbour {
inline constexpr int CAPTAIN = 1, SAILOR = 2, COOK = 3, PILOT = 4;
// Etats are numbered from 0 through the whole chapter, not per person: the captain's four take 0
// to 3, so the sailor's first is 4. An etat inserted in HARBOUR_STORY shifts all those after it.
inline constexpr int CAPTAIN_HELLO = 0, CAPTAIN_SHIP = 1, CAPTAIN_SEA = 2, CAPTAIN_COOK = 3;
inline constexpr int SAILOR_WAITING = 4, SAILOR_READY = 5, COOK_HELLO = 6, PILOT_HELLO = 7;
// Texts count from 1 in the order of HARBOUR_TEXTS, choice texts included: captain_hello is 1, the
// three questions are 2 to 4, and so captain_ship is 5.
inline constexpr int TEXT_CAPTAIN_SHIP = 5, TEXT_CAPTAIN_SEA = 7, TEXT_SAILOR_NOT_YET = 9, TEXT_SAILOR_READY = 10;
inline constexpr int TEXT_COOK_HELLO = 12;
// The four portraits take frames 1 to 4, so the first [[picture]], the ship, is 5; the two gulls
// are 6 and 7, and the map is 8. Animations are numbered apart, from 50.
inline constexpr int FRAME_SHIP = 5, FRAME_MAP = 8, ANIMATION_GULLS = 50;
}  // namespace harbour

// Chapter 1: the hermit, and a parrot nobody meets.
namespace island {
inline constexpr int HERMIT = 1, PARROT = 2;
// The same chapter-wide count as in the harbour: the hermit's four etats come first, which leaves
// 4 for the parrot's.
inline constexpr int HERMIT_HELLO = 0, HERMIT_MAP = 1, HERMIT_LOST = 2, HERMIT_BYE = 3, PARROT_HELLO = 4;
}  // namespace island

// Makes `game` the seven-chapter game of tests/games/seven_chapters: chapter
// 0 in a harbour with four persons, chapter 1 on an island, chapters 2 to 5
// that a guide ends at once, and chapter 6 whose last etat draws the final
// picture.
inline void write_seven_chapter_game(TestGame& game) { game.use_sources("seven_chapters"); }

}  // namespace vorn2::test
