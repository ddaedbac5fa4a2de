#include "preview.h"

#include <set>

#include "authoring/author_error.h"
#include "authoring/engine_session.h"
#include "display/display_driver.h"
#include "files/data_files.h"
#include "game_folder.h"
#include "input/pointer.h"
#include "picture/pictures.h"
#include "platform/dos.h"

namespace vorn2::studio {

namespace {

constexpr int HERCULES_LEFT = 40;  // where the Hercules card shows the 640 x 200 picture
constexpr int HERCULES_TOP = 74;

void require(authoring::EngineSession& s, const std::filesystem::path& game, const std::string& name) {
  if (!authoring::game_file_exists(s, name)) {
    throw authoring::AuthorError({(game / name).string(), 0, ""}, "missing: the preview needs this file");
  }
}

// The colour tables as start-up reads them: 64 bytes of the letter's file,
// moved into the high nibble for every adapter but the Tandy.
void load_colour_tables(authoring::EngineSession& s, char letter) {
  const std::uint16_t handle = open_data_file(s.engine, std::string(1, letter));
  dos_read(s.machine, handle, s.engine.display.colour_tables.data(), COLOUR_TABLES_BYTES);
  dos_close(s.machine, handle);
  if (letter != 'T') {
    for (std::uint8_t& b : s.engine.display.colour_tables) b = static_cast<std::uint8_t>(b << 4);
  }
}

// How many frames the loaded picture file holds: up to the last index entry
// that names a place no earlier entry names (the build leaves the entries
// after its last frame at 0, the place of frame 1).
int frames_held(const authoring::EngineSession& s) {
  int held = 1;
  std::set<std::uint32_t> places;
  for (int n = 1; n <= FRAME_INDEX_BYTES / 2; ++n) {
    if (places.insert(frame_offset(s.engine, n)).second) held = n;
  }
  return held;
}

// The display pixels that show logical pixels (0, 0) to (width, height).
RgbImage cropped(const RgbImage& screen, char letter, int width, int height) {
  const int scale = letter == 'T' ? 1 : 2;
  const int left = letter == 'H' ? HERCULES_LEFT : 0;
  const int top = letter == 'H' ? HERCULES_TOP : 0;
  RgbImage out{scale * width, height, screen.pixel_aspect, {}};
  for (int y = 0; y < out.height; ++y) {
    const auto row = screen.rgb.begin() + 3 * (static_cast<std::ptrdiff_t>(top + y) * screen.width + left);
    out.rgb.insert(out.rgb.end(), row, row + 3 * out.width);
  }
  return out;
}

}  // namespace

RgbImage preview(const std::filesystem::path& game, const PreviewRequest& request) {
  if (std::string("ECATH").find(request.letter) == std::string::npos) {
    throw authoring::AuthorError({"", 0, "--display"}, "the display letters are E, C, A, T and H");
  }
  authoring::EngineSession s(game, request.letter);
  require(s, game, std::string(1, request.letter));
  load_colour_tables(s, request.letter);
  s.engine.game.chapter = static_cast<std::int16_t>(request.chapter);
  enter_graphics(s.engine);
  switch (request.kind) {
    case PreviewKind::Title:
      require(s, game, std::string(TITLE_PICTURE_FILE));
      show_title_picture(s.engine);
      break;
    case PreviewKind::Scene:
      require(s, game, with_digit(PRESENTATION_FILE, request.chapter));
      show_presentation(s.engine);
      hide_pointer(s.engine);
      break;
    case PreviewKind::Frame: {
      const std::string name = with_digit(PICTURES_FILE, request.chapter);
      require(s, game, name);
      select_colour_table(s.engine);
      load_picture_file(s.engine, std::string(PICTURES_FILE));
      const int held = frames_held(s);
      if (request.frame < 1 || request.frame > held) {
        throw authoring::AuthorError({(game / name).string(), 0, "--frame " + std::to_string(request.frame)},
                                     "no such frame; the file holds frames 1 to " + std::to_string(held));
      }
      decode_frame(s.engine, frame_offset(s.engine, request.frame));
      const int width = s.engine.picture.frame_width;
      const int height = s.engine.picture.frame_height;
      if (width == 0) {
        throw authoring::AuthorError({(game / name).string(), 0, "frame " + std::to_string(request.frame)},
                                     "the engine does not draw this frame: it breaks the frame limits");
      }
      show_picture_rect(s.engine, 0, 0, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
      return cropped(s.machine.video->render(), request.letter, width, height);
    }
  }
  return s.machine.video->render();
}

}  // namespace vorn2::studio
