#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "authoring/engine_session.h"
#include "findings.h"

namespace vorn2::studio {

// A frame of the picture file in picture_file_buffer as the engine sees it.
struct FrameCheck {
  bool decodes = false;
  int width = 0;
  int height = 0;
};

// Looks at the frame at `place` of the picture file loaded in `s` (whose
// content after its header is `content_size` bytes): whether decode_frame
// takes it, whether it runs past the end of the file (where the engine reads
// what an earlier file left), and whether its pixel stream ends in an empty
// literal: two zero bytes that the engine takes for the two uninterpreted
// bytes, reading the colour stream two bytes early, where the frame would
// end at the start of the next frame (or the end of the file) if they were
// stepped over. Findings go under `file` and `place_name`.
FrameCheck check_frame(authoring::EngineSession& s, std::uint32_t place, std::size_t content_size,
                       const std::string& file, const std::string& place_name, Findings& findings);

}  // namespace vorn2::studio
