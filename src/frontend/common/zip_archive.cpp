// The files of a zip archive, read with libarchive under the rules of a
// game's archive (archive_files.h), so that one inflating to gigabytes stops
// early.
#include <archive.h>
#include <archive_entry.h>

#include <memory>

#include "frontend/common/archive_files.h"
#include "frontend/common/game_sources.h"

namespace vorn2 {

namespace {

struct ArchiveCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};

// What libarchive says went wrong; it may say nothing.
std::string reason(archive* a) {
  const char* said = archive_error_string(a);
  return said ? said : "no reason given";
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
  ArchiveFiles files(name);
  archive_entry* entry = nullptr;
  for (;;) {
    const int status = archive_read_next_header(zip.get(), &entry);
    if (status == ARCHIVE_EOF) break;
    if (status < ARCHIVE_WARN) throw SourceError(name + ": a broken zip archive (" + reason(zip.get()) + ")");
    const char* pathname = archive_entry_pathname(entry);
    const std::string path = pathname ? pathname : "";
    const bool regular = archive_entry_filetype(entry) == AE_IFREG;
    files.begin_entry(path, regular);
    if (!regular) continue;
    std::uint8_t block[16384];
    for (;;) {
      const la_ssize_t n = archive_read_data(zip.get(), block, sizeof block);
      if (n < 0) throw SourceError(name + ": cannot inflate " + path + " (" + reason(zip.get()) + ")");
      if (n == 0) break;
      files.add_bytes({block, static_cast<std::size_t>(n)});
    }
  }
  return files.take();
}

}  // namespace vorn2
