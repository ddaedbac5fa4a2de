#pragma once
#include <string>

#include "authoring/verbatim.h"

namespace vorn2::studio {

// A music file as sources: the tune in the note language, and what the
// verbatim file keeps of the file as stored (header, bytes after the tune's
// loop, or the whole tune when the note language cannot say it).
struct ExtractedTune {
  std::string source;
  authoring::KeptTune kept;
};

// `file` is the whole music file as stored. The source compiles back to
// exactly its tune: notes, rests and settings as words where the compiler
// writes them so, "byte N" items for the rest.
ExtractedTune extract_tune(const authoring::Bytes& file);

}  // namespace vorn2::studio
