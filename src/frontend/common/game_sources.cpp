/*
 * Turns paths into game sources, choosing the kind by what lies at the path and not by its
 * extension. A folder is opened as it stands; a regular file is read whole into memory, unpacked
 * as a zip archive or a floppy image, and held as PackedFiles. Failures found here are thrown as
 * SourceError.
 */
#include "frontend/common/game_sources.h"

#include <fstream>
#include <iterator>

#include "frontend/common/archive_files.h"

namespace vorn2 {

namespace {

std::vector<std::uint8_t> read_source_file(const std::filesystem::path& path) {
  std::error_code ec;
  // The size is checked before the buffer is allocated, so an oversized file costs no memory.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw SourceError(path.string() + ": cannot read (" + ec.message() + ")");
  if (size > SOURCE_BYTES_LIMIT) {
    throw SourceError(path.string() + ": not a game (" + std::to_string(size) + " bytes, more than a game's " +
                      std::to_string(SOURCE_BYTES_LIMIT >> 20) + " MB)");
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // A file that became shorter since its size was taken fails here, as the read must fill the
  // buffer.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    throw SourceError(path.string() + ": cannot read");
  }
  return bytes;
}

}  // namespace

std::vector<std::shared_ptr<const GameSource>> open_game_sources(const std::vector<std::filesystem::path>& paths) {
  std::vector<std::shared_ptr<const GameSource>> sources;
  // The first path that fails throws, and the sources already opened are released.
  for (const std::filesystem::path& path : paths) sources.push_back(open_game_source(path));
  return sources;
}

std::shared_ptr<const GameSource> open_game_source(const std::filesystem::path& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(status)) return folder_source(path);
  if (!std::filesystem::exists(status)) throw SourceError(path.string() + ": no such file or folder");
  if (!std::filesystem::is_regular_file(status)) {
    throw SourceError(path.string() + ": not a folder, a zip archive or a floppy image");
  }
  std::vector<std::uint8_t> bytes = read_source_file(path);
  if (zip_signature(bytes)) return std::make_shared<PackedFiles>(path, zip_archive_files(bytes, path));
  // Whatever has no zip signature is tried as a floppy image, whose reader refuses unfit sizes and
  // geometry.
  return std::make_shared<PackedFiles>(path, floppy_image_files(bytes, path));
}

}  // namespace vorn2
