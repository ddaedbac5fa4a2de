// The text source of the authoring tools (common.txt, texts.txt): read by
// read_text_file and every text encoded by encode_message. Bad sources must be
// refused with an AuthorError.
#include "authoring/author_error.h"
#include "authoring/text_encoder.h"
#include "authoring/text_file.h"
#include "support/process_folder.h"

namespace {

using namespace vorn2::fuzz;
namespace authoring = vorn2::authoring;

const ProcessFolder& folder() {
  static const ProcessFolder f("text_source", [](const ProcessFolder&) {});
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  folder().write("texts.txt", {data, size});
  try {
    const std::string file = (folder() / "texts.txt").string();
    for (const authoring::SourceText& text : authoring::read_text_file(file)) {
      authoring::encode_message(text.lines, file, text.name);
    }
  } catch (const authoring::AuthorError&) {
  }
  return 0;
}
