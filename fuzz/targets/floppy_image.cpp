// Floppy-disk images as game sources: the input is the image. A good image
// gives its root folder's files; anything else is refused with a message,
// never a read outside the image.
#include "frontend/common/game_sources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> image(data, data + size);
  try {
    vorn2::floppy_image_files(image, "input.img");
  } catch (const vorn2::SourceError&) {
  }
  return 0;
}
