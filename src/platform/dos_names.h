#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace vorn2 {

// Whether two file names are the same name to DOS: equal but for case.
bool same_dos_name(std::string_view a, std::string_view b);

// The regular file of `folder` whose name is `name` to DOS (a disk copied
// from the original holds "STR0.DAT" where the program asks for "str0.dat"),
// or nothing when there is none.
std::optional<std::filesystem::path> find_dos_file(const std::filesystem::path& folder, std::string_view name);

}  // namespace vorn2
