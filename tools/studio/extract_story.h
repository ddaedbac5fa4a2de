#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "authoring/story_compiler.h"
#include "authoring/verbatim.h"

namespace vorn2::studio {

// What a chapter's story tables need of its sources: the persons (each with
// at least one etat, at most 98), the etats they own, one after another from
// etat 0 on (`first`, the source's first etat of each person, is the table's
// own where the source format allows), the animations, and the frames the
// story names outside the portraits.
struct StoryNeeds {
  int persons = 0;
  int etats = 0;
  int animations = 0;
  std::vector<int> first;
  std::set<int> referenced;
};
StoryNeeds story_needs(const authoring::Bytes& tables, int chapter);

// The highest story flag (20-49) the tables name, 19 when they name none.
int highest_story_flag(const authoring::Bytes& tables);

// What else the story's source may refer to.
struct StoryFacts {
  int chapter = 0;
  int texts = 0;                                // texts 1 to this
  int last_story_flag = 19;                     // story flags 20 to this have names
  std::map<int, std::pair<int, int>> pictures;  // the sources' pictures: frame -> width, height
};

// The story.toml of `tables`, as far as the source format says them: every
// reference by its generated name where the name means the same bytes, and
// left out where it does not (the patches then say it).
std::string story_source(const authoring::Bytes& tables, const StoryNeeds& needs, const StoryFacts& facts);

// The bytes of `tables` that the compiled source does not give, as patches on
// the records that hold them.
std::vector<authoring::StoryPatch> story_patches(const authoring::Bytes& tables,
                                                 const authoring::ChapterStory& compiled);

}  // namespace vorn2::studio
