#pragma once
#include <filesystem>

#include "platform/adapter.h"

namespace vorn2::studio {

enum class PreviewKind { Frame, Scene, Title };

struct PreviewRequest {
  char letter = 'E';  // the display adapter: E, C, A, T or H
  int chapter = 0;
  PreviewKind kind = PreviewKind::Scene;
  int frame = 1;  // for PreviewKind::Frame
};

// A picture of the game folder `game` as the adapter of `letter` shows it,
// drawn by that adapter's driver on the simulated adapter with the colour
// tables of the game's file for the letter and the table the engine chooses
// for the chapter. Frame n of the chapter's picture file is drawn at (0, 0)
// and the picture is the part of the display it covers; the scene is the
// chapter's presentation (scene and panel) and the title the title page, each
// the whole display. Throws AuthorError naming a missing file or a frame the
// engine does not draw.
RgbImage preview(const std::filesystem::path& game, const PreviewRequest& request);

}  // namespace vorn2::studio
