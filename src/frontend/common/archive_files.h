#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace vorn2 {

// Whether `bytes` begin as a zip archive: a file's local header, or the end
// of an empty archive.
bool zip_signature(std::span<const std::uint8_t> bytes);

// The files of an archive as its reader hands them out, held to what an
// archive of a game keeps to: a bounded number of entries, no path outside
// the archive, at most SOURCE_BYTES_LIMIT inflated in all. Each rule breaks
// with a SourceError naming the archive.
class ArchiveFiles {
 public:
  explicit ArchiveFiles(std::string name) : name_(std::move(name)) {}
  // The next entry, at `path`; a regular file's bytes follow through add_bytes.
  void begin_entry(const std::string& path, bool regular);
  // More bytes of the regular file begun last, as they inflate.
  void add_bytes(std::span<const std::uint8_t> bytes);
  // The files by their paths, looked into the one top folder all of them lie
  // in, when they do.
  std::map<std::string, std::vector<std::uint8_t>> take();
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::map<std::string, std::vector<std::uint8_t>> files_;
  std::vector<std::uint8_t>* current_ = nullptr;
  std::size_t entries_ = 0;
  std::size_t total_ = 0;
};

}  // namespace vorn2
