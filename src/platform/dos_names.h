#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn2 {

// Whether two file names are the same name to DOS: equal but for case.
bool same_dos_name(std::string_view a, std::string_view b);

// The regular file of `folder` whose name is `name` to DOS (a disk copied
// from the original holds "STR0.DAT" where the program asks for "str0.dat"),
// or nothing when there is none.
std::optional<std::filesystem::path> find_dos_file(const std::filesystem::path& folder, std::string_view name);

// The regular files of a folder, listed at the first lookup and kept until
// `forget`: a lookup then reads no folder. Whoever changes the folder, or
// misses a file that may have come since, makes it forget.
class DosFolder {
 public:
  explicit DosFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // The file whose name is `name` to DOS as the listing has it, the first
  // listed of those that differ only in case (as find_dos_file).
  std::optional<std::filesystem::path> find(std::string_view name);
  // The next lookup lists the folder again.
  void forget() { listed_ = false; }

 private:
  std::filesystem::path folder_;
  bool listed_ = false;
  std::vector<std::string> names_;
};

}  // namespace vorn2
