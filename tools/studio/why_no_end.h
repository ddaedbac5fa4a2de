#pragma once
#include <string>
#include <vector>

#include "story_facts.h"

namespace vorn2::studio {

// Why a chapter cannot end, found in its tables and in what the search saw:
// each outcome that would end it ("person:end_chapter") and what blocks it
// (a flag nothing sets, and where it is required; a missing zone; a person
// never met, or a talk that never lets the player go), at most three.
struct Explanation {
  std::string at;  // the file, with the line where the sources give it
  std::string why;
};
std::vector<Explanation> why_chapter_cannot_end(const ChapterStudy& study);

}  // namespace vorn2::studio
