#pragma once
#include <functional>

#include "authoring/verbatim.h"
#include "check_names.h"
#include "check_pictures.h"
#include "findings.h"

namespace vorn2::studio {

// What a chapter's story may refer to.
struct ChapterFacts {
  int chapter = 0;
  int texts = 0;                         // texts 1 to this exist
  std::function<FrameCheck(int)> frame;  // frame n of the chapter's picture file
};

// Looks at every reference of a chapter's story tables (persons, etats,
// texts, pictures, animations, flags) for one the engine cannot follow, and
// at every zone for one the pointer cannot reach.
void check_story(const authoring::Bytes& tables, const ChapterFacts& facts, const ChapterNames& names,
                 Findings& findings);

}  // namespace vorn2::studio
