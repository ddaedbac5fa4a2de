/*
 * Reads the start of a regular file into memory, up to a limit, and reports a failed open, check
 * or read in the result.
 */
#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorn2 {

FileRead read_regular_file(const std::filesystem::path& file, std::size_t limit) {
  FileRead result;
  // Opened without waiting for a writer, so that a FIFO in its place is
  // refused, not waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result.missing = errno == ENOENT;
    result.fault = result.missing ? "no such file" : std::strerror(errno);
    return result;
  }
  struct stat status {};
  // Checked on the open descriptor, so the file tested is the one read.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    result.fault = S_ISDIR(status.st_mode) ? "a folder, not a file" : "not a regular file";
    ::close(fd);
    return result;
  }
  // Room for the whole limit is taken at once, whatever the file's size.
  result.bytes.resize(limit);
  std::size_t done = 0;
  while (done < limit) {
    const ssize_t n = ::read(fd, result.bytes.data() + done, limit - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.fault = std::strerror(errno);
      ::close(fd);
      result.bytes.clear();
      return result;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // With a limit of 100, a 10-byte file is cut back to 10 bytes; a longer file keeps its first
  // 100.
  result.bytes.resize(done);
  result.read = true;
  return result;
}

}  // namespace vorn2
