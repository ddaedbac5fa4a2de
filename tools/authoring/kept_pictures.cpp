/*
 * Builds a picture file that stays as close to its stored form as the sources permit. final_frames
 * first chooses the bytes of each frame, then the kept layout is filled with them and decoded
 * again as a whole, and if that fails build_picture_file lays the frames out afresh. Both checks
 * load the shared EngineSession with new data, so nothing loaded there earlier survives them.
 */
#include "kept_pictures.h"

#include <algorithm>

#include "data_header.h"
#include "picture_file.h"

namespace vorn2::authoring {

namespace {

// An empty `a`, a frame that gave no picture, equals nothing.
bool same_image(const std::optional<Image>& a, const Image& b) {
  return a && a->width == b.width && a->height == b.height && a->pixels == b.pixels;
}

// The frames' bytes: a kept frame's where they still show its picture.
std::vector<Bytes> final_frames(EngineSession& s, const std::string& name, const SourceFrames& frames,
                                const KeptPictureFile& kept, std::vector<std::string>& report) {
  std::vector<Bytes> out = frames.encoded;
  for (const auto& [slot, bytes] : kept.frames) {
    const auto at = static_cast<std::size_t>(slot - 1);
    // Frame numbers start at 1. Slots beyond the sources, without a picture or listed in
    // kept.stand_ins keep the fresh encoding and are not reported.
    if (at >= frames.images.size() || !frames.images[at] || kept.stand_ins.contains(slot)) continue;
    // Only this frame's bytes are loaded, so it decodes from offset 0.
    put_picture_file(s, bytes);
    if (same_image(decode_frame_image(s, 0), *frames.images[at])) {
      out[at] = bytes;
    } else {
      report.push_back(name + ": frame " + std::to_string(slot) + " differs from its kept bytes; packed afresh");
    }
  }
  return out;
}

// The frame the picture of `slot` no longer decodes from in `content`, or 0.
int first_lost_frame(EngineSession& s, const Bytes& content, const SourceFrames& frames, const KeptPictureFile& kept,
                     bool first_at_start) {
  // Frames that decode singly can still be misplaced in the layout, so each is looked up and
  // decoded again from the joined content.
  put_picture_file(s, content);
  for (std::size_t at = 0; at < frames.images.size(); ++at) {
    const int slot = static_cast<int>(at) + 1;
    if (!frames.images[at] || kept.stand_ins.contains(slot)) continue;
    if (!same_image(decode_frame_image(s, frame_place(s, slot, first_at_start)), *frames.images[at])) return slot;
  }
  return 0;
}

}  // namespace

Bytes build_kept_picture_file(EngineSession& session, const std::string& name, const SourceFrames& frames,
                              const KeptPictureFile& kept, bool first_at_start, const std::string& source_file,
                              std::vector<std::string>& report) {
  const std::vector<Bytes> bytes = final_frames(session, name, frames, kept, report);
  Bytes file;
  if (!kept.layout.empty()) {
    Bytes content;
    bool whole = true;
    for (const LayoutPiece& piece : kept.layout) {
      const auto at = static_cast<std::size_t>(piece.frame - 1);
      // Number 0 marks literal bytes. It must be tested first, as `at` has wrapped round to a huge
      // index.
      if (piece.frame == 0) {
        content.insert(content.end(), piece.bytes.begin(), piece.bytes.end());
      } else if (at < bytes.size()) {
        content.insert(content.end(), bytes[at].begin(), bytes[at].end());
      } else {
        whole = false;  // the layout names a frame the sources no longer have
      }
    }
    // 0 means that the layout holds, a positive number is the first frame lost, and -1 means that
    // it could not be filled at all.
    const int lost = whole ? first_lost_frame(session, content, frames, kept, first_at_start) : -1;
    if (lost == 0) {
      file = with_data_header(content);
    } else {
      report.push_back(name + ": the kept layout no longer shows " +
                       (lost > 0 ? "frame " + std::to_string(lost) : std::string("every frame")) + "; laid out afresh");
    }
  }
  if (file.empty()) {
    // Empty frames at the end are dropped so that they do not count towards the 128 allowed; those
    // in between stay to keep the numbering.
    std::vector<Bytes> used = bytes;
    while (!used.empty() && used.back().empty()) used.pop_back();
    file = build_picture_file(used, source_file);
  }
  // Done last, so the kept header goes on whichever layout was used.
  if (kept.header) std::copy(kept.header->begin(), kept.header->end(), file.begin());
  return file;
}

}  // namespace vorn2::authoring
