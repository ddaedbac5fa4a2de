#pragma once
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace vorn2 {

// The one way files are written, by the engine and around it: the new content
// goes into a file created beside the target under an unguessable name,
// exclusively and never through a symbolic link; only once all of it is on
// the disk is it renamed over the target, and the folder synced. A reader
// sees the old file or the new one whole, never a part, and a link planted at
// the target is replaced, never followed.

// Opens a fresh temporary file in `folder` for writing; its descriptor and
// `temporary` its path, or -1 with errno set.
int create_temporary(const std::filesystem::path& folder, std::filesystem::path& temporary);
// Finishes a temporary file: when `complete`, syncs it, closes it, renames it
// over `target` and syncs the folder; otherwise (or when one of them fails)
// closes and removes it. Whether the target now holds it.
bool finish_temporary(int fd, const std::filesystem::path& temporary, const std::filesystem::path& target,
                      bool complete);
// The process that wrote a temporary file, from its name; 0 when the name is
// not one of ours.
pid_t temporary_writer(std::string_view name);

// A file being written to replace `target`. A target that exists and is not
// a regular file (a device, a FIFO) is written into and never replaced; a
// folder is refused (EISDIR).
class NewFile {
 public:
  explicit NewFile(std::filesystem::path target);
  ~NewFile();  // drops the new content unless kept
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // The file could be opened; errno tells why not.
  bool opened() const { return fd_ >= 0; }
  // Appends `bytes`; false once any write has failed.
  bool write(std::span<const std::uint8_t> bytes);
  bool write(std::string_view text);
  // Writes `bytes` at `offset`, past the appended ones or over them.
  bool write_at(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // Puts the file in the target's place now; later writes go on into it. A
  // stream that must survive the process (a recording) is kept at once.
  bool keep();
  // The error of the first failure, as strerror says it.
  const std::string& error() const { return error_; }

 private:
  bool failed(int code);

  std::filesystem::path target_;
  std::filesystem::path temporary_;  // empty once kept, or when writing into a device
  int fd_ = -1;
  bool in_place_ = false;  // kept, or a device written in place
  bool write_failed_ = false;
  std::string error_;
};

// Writes `bytes` as the new content of `target`, as NewFile does; on failure
// false, and `error` says why.
bool write_file_safely(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                       std::string* error = nullptr);
bool write_file_safely(const std::filesystem::path& target, std::string_view text, std::string* error = nullptr);

}  // namespace vorn2
