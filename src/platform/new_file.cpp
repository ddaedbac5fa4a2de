#include "platform/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace vorn2 {

namespace {

// A file being written is named ".vorn2-new-PID-RANDOM" beside its target
// until it is renamed over it: the process number tells whose it is, the
// random part makes it a name no other process can guess.
constexpr std::string_view TEMPORARY_PREFIX = ".vorn2-new-";
constexpr int CREATE_ATTEMPTS = 8;

std::string temporary_name() {
  static std::random_device source;  // the system's unpredictable source, opened once
  const std::uint64_t random = (std::uint64_t{source()} << 32) | source();
  char text[64];
  std::snprintf(text, sizeof text, "%s%ld-%016llx", TEMPORARY_PREFIX.data(), static_cast<long>(::getpid()),
                static_cast<unsigned long long>(random));
  return text;
}

// A renamed file lasts a power cut once its folder is on the disk too. A
// folder that cannot be synced still holds the old or the new file whole.
void sync_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::filesystem::path folder_of(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// Devices and pipes cannot be synced; that is no failure of theirs.
bool synced(int fd) { return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS; }

// All of `bytes` by `write_some(data, size, done)`, which writes part of
// them as write(2) does: 0, or the error that stopped it.
template <typename WriteSome>
int write_whole(std::span<const std::uint8_t> bytes, WriteSome write_some) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write_some(bytes.data() + done, bytes.size() - done, done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

int create_temporary(const std::filesystem::path& folder, std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < CREATE_ATTEMPTS; ++attempt) {
    temporary = folder / temporary_name();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool finish_temporary(int fd, const std::filesystem::path& temporary, const std::filesystem::path& target,
                      bool complete) {
  complete = complete && ::fsync(fd) == 0;
  complete = ::close(fd) == 0 && complete;
  complete = complete && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (complete) {
    sync_folder(folder_of(target));
  } else {
    const int code = errno;
    ::unlink(temporary.c_str());
    errno = code;
  }
  return complete;
}

pid_t temporary_writer(std::string_view name) {
  if (!name.starts_with(TEMPORARY_PREFIX)) return 0;
  name.remove_prefix(TEMPORARY_PREFIX.size());
  long pid = 0;
  for (char c : name.substr(0, name.find('-'))) {
    if (c < '0' || c > '9' || pid > 1'000'000'000) return 0;
    pid = pid * 10 + (c - '0');
  }
  return static_cast<pid_t>(pid);
}

NewFile::NewFile(std::filesystem::path target) : target_(std::move(target)) {
  struct stat st {};
  if (::lstat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) {
      failed(EISDIR);
      return;
    }
    fd_ = ::open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) failed(errno);
    in_place_ = true;
    return;
  }
  fd_ = create_temporary(folder_of(target_), temporary_);
  if (fd_ < 0) failed(errno);
}

NewFile::~NewFile() {
  if (fd_ < 0) return;
  ::close(fd_);
  if (!in_place_) ::unlink(temporary_.c_str());
}

bool NewFile::failed(int code) {
  if (error_.empty()) error_ = std::strerror(code);
  write_failed_ = true;
  return false;
}

bool NewFile::write(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0 || write_failed_) return false;
  const int code = write_whole(
      bytes, [this](const std::uint8_t* data, std::size_t size, std::size_t) { return ::write(fd_, data, size); });
  return code == 0 || failed(code);
}

bool NewFile::write(std::string_view text) {
  return write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool NewFile::write_at(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  if (fd_ < 0 || write_failed_) return false;
  const int code = write_whole(bytes, [this, offset](const std::uint8_t* data, std::size_t size, std::size_t done) {
    return ::pwrite(fd_, data, size, static_cast<off_t>(offset + done));
  });
  return code == 0 || failed(code);
}

bool NewFile::keep() {
  if (fd_ < 0 || write_failed_) return false;
  if (!synced(fd_)) return failed(errno);
  if (in_place_) return true;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return failed(errno);
  sync_folder(folder_of(target_));
  in_place_ = true;
  return true;
}

bool write_file_safely(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, std::string* error) {
  NewFile file(target);
  const bool kept = file.write(bytes) && file.keep();
  if (!kept && error) *error = file.error();
  return kept;
}

bool write_file_safely(const std::filesystem::path& target, std::string_view text, std::string* error) {
  return write_file_safely(target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

}  // namespace vorn2
