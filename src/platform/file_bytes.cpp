// Files read whole with the C library rather than streams, so that the
// page's build carries no stream or locale machinery.
#include "platform/file_bytes.h"

#include <cstdio>
#include <memory>

namespace vorn2 {

std::optional<std::vector<std::uint8_t>> read_file_bytes(const std::filesystem::path& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t block[16384];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, file.get())) > 0;)
    bytes.insert(bytes.end(), block, block + n);
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

}  // namespace vorn2
