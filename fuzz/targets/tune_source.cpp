// The tune source of the authoring tools (tune.txt), compiled by
// compile_tune. Bad sources must be refused with an AuthorError.
#include <string_view>

#include "authoring/author_error.h"
#include "authoring/tune_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    vorn2::authoring::compile_tune(std::string_view(reinterpret_cast<const char*>(data), size), "tune.txt");
  } catch (const vorn2::authoring::AuthorError&) {
  }
  return 0;
}
