/*
 * Writes a set of files held inside the program into a folder, with the subfolders their names
 * need. The folder is checked once, before the first write. A failure part way leaves what was
 * already written, so a second attempt at the same folder is then refused as not empty.
 */
#include "new_game.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "authoring/author_error.h"
#include "platform/new_file.h"

namespace vorn2::studio {

namespace {

namespace fs = std::filesystem;

struct TemplateFile {
  std::string_view name;  // relative to the game's folder
  std::vector<std::uint8_t> bytes;
};

// The sources of games/template, built into the program.
const std::vector<TemplateFile>& template_files() {
  static const std::vector<TemplateFile> files{
#include "template_files.inc"
  };
  return files;
}

}  // namespace

void new_game(const fs::path& folder) {
  if (fs::exists(folder) && (!fs::is_directory(folder) || !fs::is_empty(folder))) {
    throw authoring::AuthorError({folder.string(), 0, ""}, "exists and is not an empty folder");
  }
  for (const TemplateFile& file : template_files()) {
    const fs::path path = folder / file.name;
    // For a file at the top level this parent is `folder` itself, which is how a new folder comes
    // to exist.
    fs::create_directories(path.parent_path());
    std::string error;
    if (!write_file_safely(path, file.bytes, &error)) {
      throw authoring::AuthorError({path.string(), 0, ""}, "cannot write the file: " + error);
    }
  }
}

}  // namespace vorn2::studio
