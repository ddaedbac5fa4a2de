#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vorn2 {

// A file read as far as its user can take: never more than `limit` bytes, so
// a file of the wrong kind or size costs no more than that, and only from a
// regular file (a FIFO or a device would block or never end).
struct FileRead {
  bool read = false;  // the bytes below are the file's first ones
  std::vector<std::uint8_t> bytes;
  std::string fault;     // else why not: "no such file", "not a regular file", the system's reason
  bool missing = false;  // the file does not exist
};
FileRead read_regular_file(const std::filesystem::path& file, std::size_t limit);

}  // namespace vorn2
