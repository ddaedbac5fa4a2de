// The game file of the authoring tools (game.toml), whose flag names
// game_flag_names numbers. Bad sources must be refused with an AuthorError.
#include "authoring/author_error.h"
#include "authoring/flag_names.h"
#include "support/process_folder.h"

namespace {

const vorn2::fuzz::ProcessFolder& folder() {
  static const vorn2::fuzz::ProcessFolder f("game_source", [](const vorn2::fuzz::ProcessFolder&) {});
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  folder().write("game.toml", {data, size});
  try {
    vorn2::authoring::game_flag_names(folder() / "game.toml");
  } catch (const vorn2::authoring::AuthorError&) {
  }
  return 0;
}
