#pragma once
#include <string>
#include <vector>

#include "authoring/verbatim.h"
#include "story_search.h"

namespace vorn2::studio {

// The moves the search found through one chapter, with the chapter's story tables.
struct ChapterRoad {
  int chapter = 0;
  const authoring::Bytes* tables = nullptr;
  std::vector<Move> moves;
};

// A headless script that plays the game from its title page along `roads`:
// a comment and a state dump ("chapterN.json") where each chapter starts,
// the pointer walked with the cursor keys to the nearest cell of each zone
// chosen, and Enter. A game that reaches its last picture (`ends_game`) ends
// with the Esc that closes it; one without chapter 6 quits through the quit
// prompt at the start of its last chapter, which cannot end.
std::string walkthrough_script(const std::vector<ChapterRoad>& roads, bool ends_game);

}  // namespace vorn2::studio
