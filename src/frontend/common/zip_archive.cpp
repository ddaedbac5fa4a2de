// The files of a zip archive, read with libarchive: every entry checked for
// a path that stays inside the archive, and the whole held to the limits of
// a game's size, so that an archive inflating to gigabytes stops early.
#include <archive.h>
#include <archive_entry.h>

#include <memory>

#include "frontend/common/game_sources.h"

namespace vorn2 {

namespace {

// The most entries an archive of one game may hold.
constexpr std::size_t MOST_ENTRIES = 4096;

struct ArchiveCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};

// What libarchive says went wrong; it may say nothing.
std::string reason(archive* a) {
  const char* said = archive_error_string(a);
  return said ? said : "no reason given";
}

bool outside(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return true;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

// The one folder all `files` lie in, with its slash; empty when there is none.
std::string common_top_folder(const std::map<std::string, std::vector<std::uint8_t>>& files) {
  std::string top;
  for (const auto& [path, bytes] : files) {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) return "";
    const std::string folder = path.substr(0, slash + 1);
    if (!top.empty() && folder != top) return "";
    top = folder;
  }
  return top;
}

}  // namespace

std::map<std::string, std::vector<std::uint8_t>> zip_archive_files(const std::vector<std::uint8_t>& data,
                                                                   const std::filesystem::path& where) {
  const std::string name = where.string();
  const std::unique_ptr<archive, ArchiveCloser> zip(archive_read_new());
  archive_read_support_format_zip(zip.get());
  if (archive_read_open_memory(zip.get(), data.data(), data.size()) != ARCHIVE_OK) {
    throw SourceError(name + ": not a zip archive (" + reason(zip.get()) + ")");
  }
  std::map<std::string, std::vector<std::uint8_t>> files;
  std::size_t total = 0;
  archive_entry* entry = nullptr;
  for (std::size_t count = 0;; ++count) {
    const int status = archive_read_next_header(zip.get(), &entry);
    if (status == ARCHIVE_EOF) break;
    if (status < ARCHIVE_WARN) throw SourceError(name + ": a broken zip archive (" + reason(zip.get()) + ")");
    if (count == MOST_ENTRIES) throw SourceError(name + ": more files than a game holds");
    const char* pathname = archive_entry_pathname(entry);
    const std::string path = pathname ? pathname : "";
    if (outside(path)) throw SourceError(name + ": holds a path outside the archive (" + path.substr(0, 80) + ")");
    if (archive_entry_filetype(entry) != AE_IFREG) continue;
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[16384];
    for (;;) {
      const la_ssize_t n = archive_read_data(zip.get(), block, sizeof block);
      if (n < 0) throw SourceError(name + ": cannot inflate " + path + " (" + reason(zip.get()) + ")");
      if (n == 0) break;
      total += static_cast<std::size_t>(n);
      if (total > SOURCE_BYTES_LIMIT) {
        throw SourceError(name + ": inflates to more than a game's " + std::to_string(SOURCE_BYTES_LIMIT >> 20) +
                          " MB");
      }
      bytes.insert(bytes.end(), block, block + n);
    }
    files[path] = std::move(bytes);
  }
  const std::string top = common_top_folder(files);
  if (top.empty()) return files;
  std::map<std::string, std::vector<std::uint8_t>> inside;
  for (auto& [path, bytes] : files) inside[path.substr(top.size())] = std::move(bytes);
  return inside;
}

}  // namespace vorn2
