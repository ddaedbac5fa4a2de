#pragma once
#include <string>
#include <vector>

#include "story_compiler.h"
#include "verbatim.h"

namespace vorn2::authoring {

// Writes each patch over the compiled tables of `story`, at its offset in the
// record its name stands for. Throws AuthorError naming `file` for a name the
// story does not have or an offset past its record.
void apply_story_patches(ChapterStory& story, const std::vector<StoryPatch>& patches, const std::string& file);

}  // namespace vorn2::authoring
