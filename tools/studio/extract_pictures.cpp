#include "extract_pictures.h"

#include <algorithm>
#include <map>

#include "authoring/author_error.h"
#include "authoring/data_header.h"
#include "authoring/frame_encoder.h"
#include "authoring/picture_file.h"
#include "core/story_tables.h"
#include "display/screen.h"
#include "files/data_files.h"
#include "picture/pictures.h"
#include "story/pictures_on_screen.h"

namespace vorn2::studio {

namespace {

using authoring::Bytes;
using authoring::Image;

// Side of the blank square used for panels and portraits, which may have any size up to their
// limit.
constexpr int STAND_IN_SIZE = 8;

Image blank(int width, int height) {
  return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 0)};
}

// A frame as found in the loaded file: `place` is its offset in the session's picture buffer, and
// `image` is empty when the frame does not decode.
struct Frame {
  int slot = 0;
  std::uint32_t place = 0;
  std::optional<Image> image;
};

// With `exact` the size must match, otherwise it is an upper limit: 100 by 50 fits 120 by 60 only
// when `exact` is false. A frame that did not decode never fits.
bool fits(const std::optional<Image>& image, int width, int height, bool exact) {
  if (!image) return false;
  return exact ? image->width == width && image->height == height : image->width <= width && image->height <= height;
}

// Collects the frames of one file. It holds references to the session and the file's bytes, so
// both must outlive it, and the session's buffer must keep this file loaded until finish() is
// done.
class Extraction {
 public:
  Extraction(authoring::EngineSession& s, const std::string& name, const Bytes& file)
      : s_(s), name_(name), file_(file) {}

  Frame frame(int slot, bool first_at_start) {
    const std::uint32_t place = authoring::frame_place(s_, slot, first_at_start);
    return {slot, place, authoring::decode_frame_image(s_, place)};
  }

  // Frame `slot` is a picture of the sources: `stand_in` when it is not the frame's own.
  void picture(const Frame& f, bool ok, const Image& stand_in) {
    if (!ok) {
      out.pictures[f.slot] = stand_in;
      out.kept.stand_ins.insert(f.slot);
      return;
    }
    out.pictures[f.slot] = *f.image;
    // A frame that runs past the end of the file reads the zeros beyond it.
    const std::size_t content = file_.size() - std::min<std::size_t>(file_.size(), DATA_FILE_HEADER_BYTES);
    // Cuts the frame off at the end of the content. With 120 bytes of content, a frame at 100 of
    // length 50 stores 20 bytes, and one at 130 stores none.
    const std::size_t end = std::min<std::size_t>(f.place + authoring::frame_length(s_, f.place), content);
    const auto start = s_.picture_file_buffer.begin() + f.place;
    const Bytes stored(start, start + static_cast<std::ptrdiff_t>(std::max<std::size_t>(end, f.place) - f.place));
    // The stored bytes are kept only when encoding the picture anew would not give them back.
    if (authoring::encode_frame(*f.image, name_) != stored) out.kept.frames[f.slot] = stored;
    stored_[f.slot] = stored;
    placed_.push_back(f);
  }

  // The header, and the layout when the build's own would differ.
  ExtractedPictures finish() {
    const std::size_t header = std::min<std::size_t>(file_.size(), DATA_FILE_HEADER_BYTES);
    if (std::any_of(file_.begin(), file_.begin() + static_cast<std::ptrdiff_t>(header),
                    [](std::uint8_t b) { return b != 0; })) {
      out.kept.header = Bytes(file_.begin(), file_.begin() + static_cast<std::ptrdiff_t>(header));
    }
    if (out.kept.stand_ins.empty() && own_layout() == file_) return std::move(out);
    const Bytes content(file_.begin() + static_cast<std::ptrdiff_t>(header), file_.end());
    // The walk below goes through the file from front to back, while frames were added in another
    // order.
    std::sort(placed_.begin(), placed_.end(), [](const Frame& a, const Frame& b) { return a.place < b.place; });
    std::size_t at = 0;
    // Lays out the bytes from `at` up to `end` as an entry of slot 0, which stands for plain bytes
    // and not a frame. Without a gap it adds nothing.
    const auto bytes_to = [&](std::size_t end) {
      if (end > at)
        out.kept.layout.push_back({0, Bytes(content.begin() + static_cast<std::ptrdiff_t>(at),
                                            content.begin() + static_cast<std::ptrdiff_t>(end))});
      at = std::max(at, end);
    };
    // With 60 bytes of content and frames at 10 (length 20) and 40 (length 10), the layout is
    // bytes 0 to 10, the first frame, bytes 30 to 40, the second frame, bytes 50 to 60.
    for (const Frame& f : placed_) {
      if (f.place < at) continue;  // a frame within bytes already laid out
      bytes_to(f.place);
      out.kept.layout.push_back({f.slot, {}});
      at = f.place + authoring::frame_length(s_, f.place);
    }
    bytes_to(content.size());
    // An empty list is also what results when the build's own layout serves, so a layout with
    // nothing in it gets one empty entry to tell the two apart.
    if (out.kept.layout.empty()) out.kept.layout.push_back({0, {}});
    return std::move(out);
  }

  ExtractedPictures out;

 private:
  // The file as the build lays out the pictures, each in its stored bytes
  // (kept, or what the build encodes, which are the same): every picture is
  // a frame's own, with no stand-in.
  Bytes own_layout() {
    std::vector<Bytes> frames;
    for (const auto& [slot, bytes] : stored_) {
      // The map gives slots in rising order, so this only grows the list. Slots 1 and 4 make four
      // entries, with 2 and 3 left empty.
      frames.resize(static_cast<std::size_t>(slot));
      frames[static_cast<std::size_t>(slot - 1)] = bytes;
    }
    try {
      Bytes built = authoring::build_picture_file(frames, name_);
      if (out.kept.header) std::copy(out.kept.header->begin(), out.kept.header->end(), built.begin());
      return built;
    } catch (const authoring::AuthorError&) {
      return {};  // past the limit: the file needs its own layout
    }
  }

  authoring::EngineSession& s_;
  std::string name_;
  const Bytes& file_;
  std::vector<Frame> placed_;
  std::map<int, Bytes> stored_;  // each frame's stored bytes, by slot
};

}  // namespace

ExtractedPictures extract_pictures(authoring::EngineSession& s, const std::string& name, int chapter, const Bytes& file,
                                   PictureFileKind kind, const std::set<int>& referenced, int persons,
                                   bool needs_a_picture) {
  s.engine.game.chapter = static_cast<std::int16_t>(chapter);
  // Clears what an earlier file left, because picture() counts on zeros beyond the end of a
  // shorter one.
  std::fill(s.picture_file_buffer.begin(), s.picture_file_buffer.end(), 0);
  load_picture_file(s.engine, kind == PictureFileKind::Title ? std::string(TITLE_PICTURE_FILE) : name);
  Extraction x(s, name, file);
  if (kind == PictureFileKind::Title) {
    const Frame title = x.frame(1, true);
    x.picture(title, fits(title.image, SCREEN_WIDTH, SCREEN_HEIGHT, true), blank(SCREEN_WIDTH, SCREEN_HEIGHT));
  } else if (kind == PictureFileKind::Presentation) {
    const Frame scene = x.frame(1, true);
    x.picture(scene, fits(scene.image, SCREEN_WIDTH, SCENE_ROWS, true), blank(SCREEN_WIDTH, SCENE_ROWS));
    const Frame panel = x.frame(2, true);
    x.picture(panel, fits(panel.image, SCREEN_WIDTH, PANEL_ROWS, false), blank(STAND_IN_SIZE, STAND_IN_SIZE));
  } else {
    // Frames that share their bytes: the ones the story names, else the first.
    std::map<std::uint32_t, std::vector<Frame>> by_place;
    // Slots are visited in rising order, so the first frame of each group is the one with the
    // lowest number.
    for (int slot = 1; slot <= LAST_FRAME_PICTURE; ++slot) {
      Frame f = x.frame(slot, false);
      by_place[f.place].push_back(std::move(f));
    }
    for (const auto& [place, frames] : by_place) {
      bool named = false;
      // A group counts as named if any of its frames is a portrait or is referenced. If slots 5
      // and 9 share their bytes and the story names 9, only 9 is taken; if it names neither, 5 is.
      for (const Frame& f : frames) named = named || f.slot <= persons || referenced.contains(f.slot);
      for (const Frame& f : frames) {
        if (f.slot <= persons) {
          x.picture(f, fits(f.image, SCREEN_WIDTH - drawn_frame_x(PORTRAIT_X), PANEL_ROWS, false),
                    blank(STAND_IN_SIZE, STAND_IN_SIZE));
        } else if (f.image && (referenced.contains(f.slot) || (!named && &f == &frames.front()))) {
          x.picture(f, true, {});
        }
      }
    }
    if (needs_a_picture && x.out.pictures.empty())
      x.picture(x.frame(1, false), false, blank(STAND_IN_SIZE, STAND_IN_SIZE));
  }
  return x.finish();
}

}  // namespace vorn2::studio
