#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine_session.h"
#include "image.h"
#include "verbatim.h"

namespace vorn2::authoring {

// A picture file's frames as the sources give them, by frame number - 1: the
// picture (nothing for a frame the sources leave empty) and its encoding.
struct SourceFrames {
  std::vector<std::optional<Image>> images;
  std::vector<Bytes> encoded;
};

// The picture file `name` of `frames`, with what `kept` keeps of the file as
// it was stored: each kept frame's bytes where they still decode (through the
// engine's decoder) to the sources' picture, the kept layout where every
// picture of the sources that is not a stand-in still decodes from it, and
// the header. `first_at_start`: frame 1 lies at the start of the frame data
// (the presentation and title files). A line for `report` tells each kept
// part that no longer fits and was built afresh. Throws AuthorError naming
// `source_file` when the build's own layout passes the engine's limit.
Bytes build_kept_picture_file(EngineSession& session, const std::string& name, const SourceFrames& frames,
                              const KeptPictureFile& kept, bool first_at_start, const std::string& source_file,
                              std::vector<std::string>& report);

}  // namespace vorn2::authoring
