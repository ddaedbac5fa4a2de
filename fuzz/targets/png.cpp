// The pictures of the authoring tools' sources (indexed PNG): read by
// read_picture_png, then encoded as a frame as it is and fitted to two colours
// a cell. Bad pictures must be refused with an AuthorError.
#include "authoring/author_error.h"
#include "authoring/frame_encoder.h"
#include "authoring/png_image.h"
#include "support/process_folder.h"

namespace {

const vorn2::fuzz::ProcessFolder& folder() {
  static const vorn2::fuzz::ProcessFolder f("png", [](const vorn2::fuzz::ProcessFolder&) {});
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace authoring = vorn2::authoring;
  folder().write("picture.png", {data, size});
  try {
    authoring::Image image = authoring::read_picture_png(folder() / "picture.png", authoring::usual_colours());
    try {
      authoring::encode_frame(image, "picture.png");
    } catch (const authoring::AuthorError&) {
    }
    authoring::fit_cells(image);
    authoring::encode_frame(image, "picture.png");
  } catch (const authoring::AuthorError&) {
  }
  return 0;
}
