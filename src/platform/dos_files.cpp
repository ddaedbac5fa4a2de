#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

#include "platform/dos.h"
#include "platform/dos_names.h"
#include "platform/host.h"
#include "platform/new_file.h"

namespace vorn2 {

namespace {

// A plain name in the current directory: no path separator, drive or "..".
bool acceptable_name(std::string_view name) {
  if (name.empty() || name == ".") return false;
  if (name.find_first_of("/\\:") != std::string_view::npos) return false;
  if (name.find("..") != std::string_view::npos) return false;
  return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The file the program opens: what it saved itself, else the first game
// source's, as the folders were when last listed.
std::optional<SourceFile> find_file(Machine& m, std::string_view name) {
  if (auto saved = m.saved_files.find(name)) return SourceFile{*saved, {}};
  for (const auto& source : m.game_sources) {
    if (auto file = source->find(name)) return file;
  }
  return std::nullopt;
}

// Every folder is listed again at its next lookup.
void look_again(Machine& m) {
  m.saved_files.forget();
  for (const auto& source : m.game_sources) source->look_again();
}

// A file found and opened for reading: its descriptor when it is a file of a
// folder, else -1 with the error of its open.
struct FoundFile {
  std::optional<SourceFile> file;
  int fd = -1;
  int error = 0;
};

FoundFile open_found(Machine& m, std::string_view name) {
  FoundFile found{find_file(m, name)};
  if (found.file && found.file->path) {
    found.fd = ::open(found.file->path->c_str(), O_RDONLY | O_CLOEXEC);
    if (found.fd < 0) found.error = errno;
  }
  return found;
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

bool process_gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

DosResult fail(std::uint16_t code) { return {true, code}; }

DosResult ok(std::uint16_t value) { return {false, value}; }

DosResult told_to_host(Machine& m, std::string_view name, FileAccess access, DosResult result) {
  if (m.host) m.host->file_access(m, name, access, !result.carry);
  return result;
}

DosResult open_read(Machine& m, std::string_view name) {
  if (!acceptable_name(name)) return fail(DOS_FILE_NOT_FOUND);
  const int h = free_handle(m);
  if (h < 0) return fail(DOS_TOO_MANY_FILES);
  FoundFile found = open_found(m, name);
  // Not listed, or gone since the listing: the folders as they are now decide.
  if (!found.file || found.error == ENOENT) {
    look_again(m);
    found = open_found(m, name);
  }
  if (!found.file) return fail(DOS_FILE_NOT_FOUND);
  if (found.fd < 0 && found.file->path) return fail(found.error == ENOENT ? DOS_FILE_NOT_FOUND : DOS_ACCESS_DENIED);
  DosHandle& handle = m.handles[h];
  handle = DosHandle{};
  handle.open = true;
  handle.fd = found.fd;
  handle.packed = std::move(found.file->bytes);
  return ok(static_cast<std::uint16_t>(h));
}

DosResult create(Machine& m, std::string_view name) {
  if (!acceptable_name(name)) return fail(DOS_PATH_NOT_FOUND);
  const int h = free_handle(m);
  if (h < 0) return fail(DOS_TOO_MANY_FILES);
  // The new content goes to a file beside the target; closing renames it
  // over. The target is the listed file of that name; when none is listed,
  // one the folder has now.
  auto existing = m.saved_files.find(name);
  if (!existing) {
    m.saved_files.forget();
    existing = m.saved_files.find(name);
  }
  const std::filesystem::path target = existing.value_or(m.config.save_folder / std::string(name));
  std::filesystem::path temporary;
  const int fd = create_temporary(m.config.save_folder, temporary);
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

}  // namespace

DosResult dos_open_read(Machine& m, std::string_view name) {
  m.service();
  return told_to_host(m, name, FileAccess::Read, open_read(m, name));
}

DosResult dos_create(Machine& m, std::string_view name) {
  m.service();
  return told_to_host(m, name, FileAccess::Create, create(m, name));
}

DosResult dos_read(Machine& m, std::uint16_t handle, std::uint8_t* dest, std::uint16_t count) {
  m.service();
  DosHandle* h = file_handle(m, handle);
  if (!h) return handle == 0 ? ok(0) : fail(DOS_INVALID_HANDLE);
  if (h->writing) return fail(DOS_ACCESS_DENIED);
  if (h->fd < 0) {
    const std::size_t n = std::min<std::size_t>(count, h->packed.size() - h->packed_read);
    std::copy_n(h->packed.begin() + static_cast<std::ptrdiff_t>(h->packed_read), n, dest);
    h->packed_read += n;
    return ok(static_cast<std::uint16_t>(n));
  }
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
  if (!h->writing) {
    if (h->fd >= 0) ::close(h->fd);
    *h = DosHandle{};
    return ok(0);
  }
  // Only a file that reached the disk whole replaces the old one; otherwise
  // the old one stays and the close reports the fault.
  const bool kept = finish_temporary(h->fd, h->temporary, h->target, !h->write_failed);
  m.saved_files.forget();  // the folder has changed, or held the temporary file for a while
  *h = DosHandle{};
  return kept ? ok(0) : fail(DOS_WRITE_FAULT);
}

void remove_abandoned_files(const std::filesystem::path& save_folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(save_folder, ec)) {
    const pid_t writer = temporary_writer(entry.path().filename().string());
    if (writer > 0 && process_gone(writer)) std::filesystem::remove(entry.path(), ec);
  }
}

}  // namespace vorn2
