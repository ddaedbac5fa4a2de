#pragma once
#include <string>

#include "authoring/verbatim.h"

namespace vorn2::studio {

// The text of a verbatim.toml that keeps what `kept` holds; empty when it
// holds nothing.
std::string game_verbatim(const authoring::KeptGame& kept);
std::string chapter_verbatim(const authoring::KeptChapter& kept);

// What the byte at `offset` of a record of `kind` ("etat", "person",
// "animation", "zone") is, in words.
std::string record_field(const std::string& kind, int offset);

}  // namespace vorn2::studio
