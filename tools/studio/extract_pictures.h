#pragma once
#include <map>
#include <set>
#include <string>

#include "authoring/engine_session.h"
#include "authoring/image.h"
#include "authoring/verbatim.h"

namespace vorn2::studio {

enum class PictureFileKind { Presentation, Title, Chapter };

// What the sources hold of a picture file: a picture for each frame they
// name (by frame number; the presentation's scene is 1 and its panel 2), and
// what the verbatim file keeps of the file as stored.
struct ExtractedPictures {
  std::map<int, authoring::Image> pictures;
  authoring::KeptPictureFile kept;
};

// Reads picture file `name` of `chapter` (the whole file as stored is
// `file`) with the engine's loader and decoder. A chapter picture file gives
// a picture for every frame 1-49 that decodes, but for one that only repeats
// an earlier frame's bytes and that the story does not name (`referenced`);
// the portraits, frames 1 to `persons`, are always pictures. A frame the
// sources need but cannot say (one that does not decode, or a scene, panel,
// title or portrait of the wrong size) gets a stand-in picture, and so does
// frame 1 when the story `needs_a_picture` (an animation names one) and the
// file gives none.
ExtractedPictures extract_pictures(authoring::EngineSession& s, const std::string& name, int chapter,
                                   const authoring::Bytes& file, PictureFileKind kind, const std::set<int>& referenced,
                                   int persons, bool needs_a_picture);

}  // namespace vorn2::studio
