// The verbatim.toml of the authoring sources, read as the game's and as a
// chapter's by read_kept_game and read_kept_chapter. Bad sources must be
// refused with an AuthorError.
#include "authoring/author_error.h"
#include "authoring/verbatim.h"
#include "support/process_folder.h"

namespace {

const vorn2::fuzz::ProcessFolder& folder() {
  static const vorn2::fuzz::ProcessFolder f("verbatim_source", [](const vorn2::fuzz::ProcessFolder&) {});
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace authoring = vorn2::authoring;
  folder().write(authoring::VERBATIM_FILE, {data, size});
  try {
    authoring::read_kept_game(folder() / authoring::VERBATIM_FILE);
  } catch (const authoring::AuthorError&) {
  }
  try {
    authoring::read_kept_chapter(folder() / authoring::VERBATIM_FILE);
  } catch (const authoring::AuthorError&) {
  }
  return 0;
}
