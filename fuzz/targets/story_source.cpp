// The story source (story.toml) of the authoring tools, compiled as an early
// chapter and as the last one (whose picture zones show texts), with the
// example game's flags, texts and pictures; what compiles is packed as story
// data. Bad sources must be refused with an AuthorError.
#include <filesystem>
#include <map>
#include <string>

#include "authoring/author_error.h"
#include "authoring/flag_names.h"
#include "authoring/story_compiler.h"
#include "authoring/story_packer.h"
#include "authoring/text_file.h"
#include "support/example_game.h"

namespace {

using namespace vorn2::fuzz;
namespace authoring = vorn2::authoring;
namespace fs = std::filesystem;

// The example game's pictures of both chapters, side by side.
const ProcessFolder& folder() {
  static const ProcessFolder f("story_source", [](const ProcessFolder& made) {
    for (const char* chapter : {"chapter0", "chapter1"}) {
      for (const fs::directory_entry& entry : fs::directory_iterator(example_sources() / chapter)) {
        if (entry.path().extension() == ".png") {
          fs::copy_file(entry.path(), made / entry.path().filename().string(), fs::copy_options::overwrite_existing);
        }
      }
    }
  });
  return f;
}

const std::map<std::string, int>& flags() {
  static const std::map<std::string, int> names = authoring::game_flag_names(example_sources() / "game.toml");
  return names;
}

// The text names of both chapters, numbered in their order.
const std::map<std::string, int>& texts() {
  static const std::map<std::string, int> numbers = [] {
    std::map<std::string, int> n;
    for (const char* chapter : {"chapter0", "chapter1"}) {
      for (const authoring::SourceText& text : authoring::read_text_file(example_sources() / chapter / "texts.txt")) {
        n.emplace(text.name, static_cast<int>(n.size()) + 1);
      }
    }
    return n;
  }();
  return numbers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  folder().write("story.toml", {data, size});
  for (const int chapter : {0, vorn2::LAST_CHAPTER}) {
    try {
      const authoring::ChapterStory story =
          authoring::compile_chapter_story(folder() / "story.toml", {chapter, &flags(), &texts()});
      authoring::pack_story_stream(story.tables);
    } catch (const authoring::AuthorError&) {
    }
  }
  return 0;
}
