#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorn2 {

// A game source that cannot be read as what it claims to be: the message
// names the source and what is wrong with it, on one line.
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file of a game source, found by its DOS name: a file of a folder, read
// from the disk as the program reads it, or the bytes of a file packed in an
// archive or a disk image.
struct SourceFile {
  std::optional<std::filesystem::path> path;
  std::vector<std::uint8_t> bytes;
};

// A read-only place the game's files come from, as a disk in the drive.
class GameSource {
 public:
  virtual ~GameSource() = default;
  // The regular file whose name is `name` to DOS; nothing when the source
  // has none.
  virtual std::optional<SourceFile> find(std::string_view name) const = 0;
  // The files may have changed on the disk since the source last looked:
  // the next find looks again. A source read whole when opened keeps what
  // it read.
  virtual void look_again() const {}
  // Where the source is, to name it.
  const std::filesystem::path& where() const { return where_; }

 protected:
  explicit GameSource(std::filesystem::path where) : where_(std::move(where)) {}

 private:
  std::filesystem::path where_;
};

// A folder on the disk, listed at its first lookup and again at a miss or
// after `look_again`: a file put back while the program waits at its disk
// prompt is found at the next try.
std::shared_ptr<const GameSource> folder_source(const std::filesystem::path& folder);

// Files held in memory by their names: an archive or a disk image read whole
// when it was opened, so that a source that vanishes while the game runs
// keeps its files.
class PackedFiles final : public GameSource {
 public:
  PackedFiles(std::filesystem::path where, std::map<std::string, std::vector<std::uint8_t>> files)
      : GameSource(std::move(where)), files_(std::move(files)) {}
  std::optional<SourceFile> find(std::string_view name) const override;
  const std::map<std::string, std::vector<std::uint8_t>>& files() const { return files_; }

 private:
  std::map<std::string, std::vector<std::uint8_t>> files_;
};

}  // namespace vorn2
