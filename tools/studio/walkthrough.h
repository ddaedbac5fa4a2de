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

// How a walkthrough ends: on the game's last picture, with the Esc that
// closes it (exit status 0), or in a chapter the road cannot leave, through
// the quit prompt (exit status 27).
enum class WalkEnd { LastPicture, Quit };

// A headless script that plays the game from its title page along `roads`:
// a comment, a state dump ("chapterN.json", or "chapterN-SUFFIX.json" with a
// suffix) and "expect chapter N" where each chapter starts, the pointer
// walked with the cursor keys to the nearest cell of each zone chosen, and
// Enter; at the end "expect exit" with the status of `end` before the keys
// that end the run, so that a run that stops short fails.
std::string walkthrough_script(const std::vector<ChapterRoad>& roads, WalkEnd end, const std::string& suffix = "");

}  // namespace vorn2::studio
