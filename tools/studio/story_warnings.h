#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "authoring/verbatim.h"
#include "findings.h"
#include "story_facts.h"

namespace vorn2::studio {

// The width and height of frame n of a chapter's pictures, when it decodes.
using FrameSize = std::function<std::optional<std::pair<int, int>>(int)>;

// What builds and plays but is likely a slip, in a chapter that the search
// has been through: an etat's text that runs into the rows of its choice's
// text; texts that nothing shows; etats the search never showed and zones it
// never chose (unless it stopped at its bound); a required flag that nothing
// in the game sets; zones that overlap where the pointer can stand; a
// picture, portrait or panel picture that covers a button (the zones that
// step through persons and choices, and confirm). `messages` are the
// chapter's texts as stored.
void story_warnings(const ChapterStudy& study, const std::vector<authoring::Bytes>& messages,
                    const FrameSize& frame_size, Findings& warnings);

// The lines of a texts file (`file`, named `name` in the warnings) that
// start with # inside a text, between two of its lines: they are read as
// comments and left out of the text.
void dropped_text_lines(const std::filesystem::path& file, const std::string& name, Findings& warnings);

}  // namespace vorn2::studio
