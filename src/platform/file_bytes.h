#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace vorn2 {

// The bytes of the file at `path`, read whole; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> read_file_bytes(const std::filesystem::path& path);

}  // namespace vorn2
