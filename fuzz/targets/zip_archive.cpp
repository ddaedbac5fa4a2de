// Zip archives as game sources: the input is the archive. A good archive
// gives its files (inside its one top folder); anything else, or one that
// inflates past the limit, is refused with a message.
#include "frontend/common/game_sources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> archive(data, data + size);
  try {
    vorn2::zip_archive_files(archive, "input.zip");
  } catch (const vorn2::SourceError&) {
  }
  return 0;
}
