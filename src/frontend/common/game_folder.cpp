/*
 * Checks a game's sources for the files it needs and derives a save folder's name from a game
 * folder's path.
 */
#include "frontend/common/game_folder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "game/game.h"

namespace vorn2 {

namespace {

// Resolves relative paths and links, so that different spellings of one folder give the same save
// folder name; on failure the path is used as given.
std::filesystem::path where(const std::filesystem::path& folder) {
  std::error_code ec;
  const auto canonical = std::filesystem::weakly_canonical(folder, ec);
  return ec ? folder : canonical;
}

// 64-bit FNV-1a.
std::uint64_t digest(const std::string& text) {
  std::uint64_t h = 14695981039346656037ULL;
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

}  // namespace

std::vector<std::string> missing_game_files(const std::vector<std::shared_ptr<const GameSource>>& sources,
                                            char letter) {
  std::vector<std::string> missing;
  for (const std::string& name : game_file_names(letter)) {
    // A file counts as present as soon as one source holds it.
    if (std::none_of(sources.begin(), sources.end(), [&](const auto& source) { return source->find(name); })) {
      missing.push_back(name);
    }
  }
  return missing;
}

std::string save_folder_name(const std::filesystem::path& folder) {
  const std::filesystem::path at = where(folder);
  // Eight hexadecimal digits, the digest's low 32 bits padded with zeros, and the closing null.
  char key[9];
  std::snprintf(key, sizeof key, "%08llx", static_cast<unsigned long long>(digest(at.string()) & 0xFFFFFFFFULL));
  return at.filename().string() + "-" + key;
}

}  // namespace vorn2
