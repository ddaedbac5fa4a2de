#pragma once
#include <bitset>
#include <string>
#include <vector>

#include "authoring/verbatim.h"
#include "check_names.h"
#include "core/game_state.h"
#include "extract_story.h"
#include "story_search.h"

namespace vorn2::studio {

// Facts of a chapter's story tables that the checker's explanations, its
// warnings and the story map share.

// The person whose etats hold etat `index` (by the first etats of
// `needs`), and the step that runs it; 0 and 0 when none does.
struct EtatOwner {
  int person = 0;
  int step = 0;
};
EtatOwner etat_owner(const StoryNeeds& needs, int index);

// One outcome of a choice: etat, choice (0-2) and whether its conditions held.
struct ChoiceOutcome {
  int etat = 0;
  int choice = 0;
  bool met = true;
};

// The outcomes that give person `person` step `step` (99 ends the chapter),
// among the choices an etat has (the automatic one included).
std::vector<ChoiceOutcome> outcomes_giving(const authoring::Bytes& tables, int etats, int person, int step);

// Whether choice c of etat e exists: it has a text, or it is the etat's
// automatic outcome (choice 0 of an etat without choice texts).
bool choice_exists(const authoring::Bytes& tables, int etat, int choice);

// The flags that the tables' entry effects and choice effects set.
std::bitset<FLAG_COUNT> flags_set(const authoring::Bytes& tables, int etats);

// Whether the pointer's hot spot can stand inside zone z's area.
bool zone_reachable(const authoring::Bytes& tables, int zone);

// What the checker knows of one chapter once it has searched it.
struct ChapterStudy {
  int chapter = 0;
  const authoring::Bytes* tables = nullptr;
  StoryNeeds needs;
  const ChapterNames* names = nullptr;
  const GameNames* game = nullptr;
  const SearchResult* search = nullptr;
  std::vector<ChapterStart> starts;      // what the search started from
  std::bitset<FLAG_COUNT> set_in_game;   // flags that some chapter's effects set, or the engine does
  std::bitset<FLAG_COUNT> set_on_roads;  // flags set at a start or by an etat or choice the search saw

  // "etat captain_hello", "etat captain_hello, choice 2" (its automatic
  // outcome: "etat captain_hello's outcome").
  std::string etat(int index) const;
  std::string choice(int etat, int choice) const;
  std::string flag(int number) const;  // "flag \"met_the_captain\""
};

// The flags set on the roads of a search: at its starts, by the entry
// effects of the etats it showed open and the effects of the choices it
// took, by the meeting zone and the picture zones it chose.
std::bitset<FLAG_COUNT> flags_set_on_roads(const authoring::Bytes& tables, const Coverage& seen,
                                           const std::vector<ChapterStart>& starts);

}  // namespace vorn2::studio
