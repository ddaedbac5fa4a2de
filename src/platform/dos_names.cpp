/*
 * Matches file names without regard to case against a folder listing that is read once and reused
 * until forgotten.
 */
#include "platform/dos_names.h"

#include <algorithm>
#include <cctype>

namespace vorn2 {

bool same_dos_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: tolower is undefined for a negative char.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<std::filesystem::path> find_dos_file(const std::filesystem::path& folder, std::string_view name) {
  return DosFolder(folder).find(name);
}

std::optional<std::filesystem::path> DosFolder::find(std::string_view name) {
  if (!listed_) {
    names_.clear();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
      if (entry.is_regular_file(ec)) names_.push_back(entry.path().filename().string());
    }
    // Set even when the folder could not be read, so that an error leaves an empty listing until
    // `forget`.
    listed_ = true;
  }
  for (const std::string& file : names_) {
    if (same_dos_name(file, name)) return folder_ / file;
  }
  return std::nullopt;
}

}  // namespace vorn2
