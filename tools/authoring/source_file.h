#pragma once
#include <filesystem>
#include <string>

namespace vorn2::authoring {

// Throws AuthorError naming `file` when it is missing or is no regular file
// (a folder, say): a source the game needs.
void require_source_file(const std::filesystem::path& file);

// The whole of source file `file`, after require_source_file.
std::string read_source_file(const std::filesystem::path& file);

}  // namespace vorn2::authoring
