#pragma once
#include <string>
#include <vector>

#include "story_compiler.h"
#include "verbatim.h"

namespace vorn2::authoring {

inline constexpr int PERSON_TABLE_OFFSET = 0;
inline constexpr int ANIMATION_TABLE_OFFSET = 80;
inline constexpr int ZONE_TABLE_OFFSET = ANIMATION_TABLE_OFFSET + 336;
inline constexpr int ETAT_TABLE_OFFSET = ZONE_TABLE_OFFSET + 168;

// The zones' roles in the order of their numbers 1-12.
extern const std::vector<std::string> ZONE_ROLE_NAMES;

// Writes each patch over the compiled tables of `story`, at its offset in the
// record its name stands for. Throws AuthorError naming `file` for a name the
// story does not have or an offset past its record.
void apply_story_patches(ChapterStory& story, const std::vector<StoryPatch>& patches, const std::string& file);

}  // namespace vorn2::authoring
