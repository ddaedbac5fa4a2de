#include "game_folder.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "authoring/author_error.h"

namespace vorn2::studio {

namespace fs = std::filesystem;

std::optional<fs::path> game_file_path(const fs::path& folder, const std::string& name) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string found = entry.path().filename().string();
    const bool same = std::equal(found.begin(), found.end(), name.begin(), name.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    if (same && entry.is_regular_file()) return entry.path();
  }
  return std::nullopt;
}

authoring::Bytes read_game_file(const fs::path& folder, const std::string& name) {
  const std::optional<fs::path> file = game_file_path(folder, name);
  if (!file) throw authoring::AuthorError({(folder / name).string(), 0, ""}, "missing: the game needs this file");
  std::ifstream in(*file, std::ios::binary);
  if (!in) throw authoring::AuthorError({file->string(), 0, ""}, "cannot read the file");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int game_chapters(const fs::path& folder) {
  int chapters = 0;
  while (chapters <= LAST_CHAPTER && game_file_path(folder, chapter_file("str0.dat", chapters))) ++chapters;
  return chapters;
}

std::string chapter_file(const std::string& name, int chapter) {
  std::string file = name;
  file[file.find('0')] = static_cast<char>('0' + chapter);
  return file;
}

}  // namespace vorn2::studio
