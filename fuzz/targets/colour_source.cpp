// The colour source of the authoring tools (colours.toml), compiled by
// compile_colour_tables. Bad sources must be refused with an AuthorError.
#include "authoring/author_error.h"
#include "authoring/colour_tables.h"
#include "support/process_folder.h"

namespace {

const vorn2::fuzz::ProcessFolder& folder() {
  static const vorn2::fuzz::ProcessFolder f("colour_source", [](const vorn2::fuzz::ProcessFolder&) {});
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  folder().write("colours.toml", {data, size});
  try {
    vorn2::authoring::compile_colour_tables(folder() / "colours.toml");
  } catch (const vorn2::authoring::AuthorError&) {
  }
  return 0;
}
