#include <fcntl.h>
#include <cerrno>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "platform/dos.h"

namespace vorn2 {

namespace {

// A plain name in the current directory: no path separator, drive or "..".
bool acceptable_name(std::string_view name) {
  if (name.empty() || name == ".") return false;
  if (name.find_first_of("/\\:") != std::string_view::npos) return false;
  if (name.find("..") != std::string_view::npos) return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The entry of `folder` whose name matches `name` ignoring case.
std::optional<std::filesystem::path> find_in(const std::filesystem::path& folder, std::string_view name) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (same_name(entry.path().filename().string(), name) && entry.is_regular_file(ec)) return entry.path();
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> find_file(const Machine& m, std::string_view name) {
  if (auto saved = find_in(m.config.save_folder, name)) return saved;
  return find_in(m.config.game_folder, name);
}

int free_handle(const Machine& m) {
  for (int h = FIRST_FILE_HANDLE; h < DOS_HANDLE_COUNT; ++h) {
    if (!m.handles[h].open) return h;
  }
  return -1;
}

DosHandle* file_handle(Machine& m, std::uint16_t handle) {
  if (handle < FIRST_FILE_HANDLE || handle >= DOS_HANDLE_COUNT || !m.handles[handle].open) return nullptr;
  return &m.handles[handle];
}

DosResult fail(std::uint16_t code) { return {true, code}; }
DosResult ok(std::uint16_t value) { return {false, value}; }

}  // namespace

DosResult dos_open_read(Machine& m, std::string_view name) {
  m.service();
  if (!acceptable_name(name)) return fail(DOS_FILE_NOT_FOUND);
  const int h = free_handle(m);
  if (h < 0) return fail(DOS_TOO_MANY_FILES);
  const auto path = find_file(m, name);
  if (!path) return fail(DOS_FILE_NOT_FOUND);
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(DOS_ACCESS_DENIED);
  DosHandle& handle = m.handles[h];
  handle = DosHandle{};
  handle.open = true;
  handle.fd = fd;
  return ok(static_cast<std::uint16_t>(h));
}

DosResult dos_create(Machine& m, std::string_view name) {
  m.service();
  if (!acceptable_name(name)) return fail(DOS_PATH_NOT_FOUND);
  const int h = free_handle(m);
  if (h < 0) return fail(DOS_TOO_MANY_FILES);
  // The new content goes to a file beside the target; closing renames it over.
  const std::filesystem::path target =
      find_in(m.config.save_folder, name).value_or(m.config.save_folder / std::string(name));
  std::filesystem::path temporary = target;
  temporary.replace_filename(std::string(".") + target.filename().string() + ".new" + std::to_string(h));
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(errno == ENOENT ? DOS_PATH_NOT_FOUND : DOS_ACCESS_DENIED);
  DosHandle& handle = m.handles[h];
  handle = DosHandle{};
  handle.open = true;
  handle.fd = fd;
  handle.writing = true;
  handle.temporary = temporary;
  handle.target = target;
  return ok(static_cast<std::uint16_t>(h));
}

DosResult dos_read(Machine& m, std::uint16_t handle, std::uint8_t* dest, std::uint16_t count) {
  m.service();
  DosHandle* h = file_handle(m, handle);
  if (!h) return handle == 0 ? ok(0) : fail(DOS_INVALID_HANDLE);
  if (h->writing) return fail(DOS_ACCESS_DENIED);
  std::uint16_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(h->fd, dest + done, count - done);
    if (n <= 0) break;
    done = static_cast<std::uint16_t>(done + n);
  }
  return ok(done);
}

DosResult dos_write(Machine& m, std::uint16_t handle, const std::uint8_t* src, std::uint16_t count) {
  m.service();
  if (handle == 1 || handle == 2) {
    if (handle == 1) {
      m.standard_output({src, count});
    } else {
      [[maybe_unused]] const ssize_t ignored = ::write(2, src, count);
    }
    return ok(count);
  }
  DosHandle* h = file_handle(m, handle);
  if (!h) return fail(DOS_INVALID_HANDLE);
  if (!h->writing) return fail(DOS_ACCESS_DENIED);
  std::uint16_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(h->fd, src + done, count - done);
    if (n <= 0) {
      h->write_failed = true;  // a full disk: the old file will be kept
      break;
    }
    done = static_cast<std::uint16_t>(done + n);
  }
  return ok(done);
}

DosResult dos_close(Machine& m, std::uint16_t handle) {
  m.service();
  DosHandle* h = file_handle(m, handle);
  if (!h) return fail(DOS_INVALID_HANDLE);
  if (h->writing) {
    const bool complete = !h->write_failed && ::fsync(h->fd) == 0;
    const bool closed = ::close(h->fd) == 0;
    std::error_code ec;
    if (complete && closed) std::filesystem::rename(h->temporary, h->target, ec);
    if (!complete || !closed || ec) std::filesystem::remove(h->temporary, ec);
  } else {
    ::close(h->fd);
  }
  *h = DosHandle{};
  return ok(0);
}

}  // namespace vorn2
