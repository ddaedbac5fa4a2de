/*
 * Answers what a launcher asks about a game folder: its name, which starting files it lacks and
 * what to call its save folder. The folder is only read, and file system errors lead to fallback
 * results instead of exceptions where an error_code is passed.
 */
#include "frontend/common/game_folder.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>

namespace vorn2 {

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Resolves relative parts and links, so that different spellings of one folder give the same name
// and digest; on an error the path is used as given.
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

std::string game_name(const std::filesystem::path& folder) {
  std::ifstream in(folder / GAME_TITLE_FILE);
  std::string line;
  if (in && std::getline(in, line) && !line.empty()) return line;
  return where(folder).filename().string();
}

std::vector<std::string> missing_game_files(const std::filesystem::path& folder, char letter) {
  std::set<std::string> present;
  std::error_code ec;
  // A folder that cannot be opened yields no entries, so every needed file is reported missing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    present.insert(lower(entry.path().filename().string()));
  }
  std::vector<std::string> missing;
  const std::string needed[] = {std::string(1, letter), "pretext.bin", "garde0.bin", "str0.dat",
                                "texte0.bin",           "prese0.bin",  "image0.bin", "music0.bin"};
  for (const std::string& name : needed) {
    if (!present.contains(lower(name))) missing.push_back(name);
  }
  return missing;
}

std::string save_folder_name(const std::filesystem::path& folder) {
  const std::filesystem::path at = where(folder);
  // Eight hex digits and the closing zero; the mask keeps the low 32 bits of the digest so that
  // they fit. The digest covers the whole path, so moving the folder changes the name.
  char key[9];
  std::snprintf(key, sizeof key, "%08llx", static_cast<unsigned long long>(digest(at.string()) & 0xFFFFFFFFULL));
  return at.filename().string() + "-" + key;
}

}  // namespace vorn2
