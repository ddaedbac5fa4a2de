// Games opened from the player's disk: the files of zip archives (read by
// the page, which inflates them with the browser's own decompression) and
// of floppy images, gathered as one game and written into a folder of the
// page's library. Each call answers with what went wrong, on one line
// naming the file, or an empty text.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "frontend/common/archive_files.h"
#include "frontend/common/game_sources.h"
#include "platform/dos_names.h"

namespace {

using Files = std::map<std::string, std::vector<std::uint8_t>>;

// The game's files so far, and the zip archive being read.
Files game_files;
std::optional<vorn2::ArchiveFiles> zip;
std::string said;

template <typename Step>
const char* attempt(Step step) {
  said.clear();
  try {
    step();
  } catch (const vorn2::SourceError& e) {
    said = e.what();
    zip.reset();
  } catch (const std::bad_alloc&) {
    said = "out of memory";
    zip.reset();
  }
  return said.c_str();
}

// A source's files join the game's: a file of an earlier source stays, as
// the first source given is looked into first. Only files at the source's
// top can be the game's: the program asks for plain names.
void join(Files files) {
  for (auto& file : files) {
    const std::string& name = file.first;
    if (name.find('/') != std::string::npos) continue;
    const bool known = std::any_of(game_files.begin(), game_files.end(),
                                   [&name](const auto& kept) { return vorn2::same_dos_name(kept.first, name); });
    if (!known) game_files.emplace(name, std::move(file.second));
  }
}

}  // namespace

extern "C" {

// A new game: its sources follow, in the order they are looked into.
EMSCRIPTEN_KEEPALIVE void vorn2_unpack_start() {
  game_files.clear();
  zip.reset();
}

// A zip archive named `name`: its entries follow, then vorn2_zip_end.
EMSCRIPTEN_KEEPALIVE const char* vorn2_zip_start(const char* name) {
  return attempt([name] { zip.emplace(name); });
}

// Its next entry (a regular file's bytes follow through vorn2_zip_bytes).
EMSCRIPTEN_KEEPALIVE const char* vorn2_zip_entry(const char* path, int regular) {
  return attempt([path, regular] {
    if (zip) zip->begin_entry(path, regular != 0);
  });
}

EMSCRIPTEN_KEEPALIVE const char* vorn2_zip_bytes(const std::uint8_t* bytes, int size) {
  return attempt([bytes, size] {
    if (zip) zip->add_bytes({bytes, static_cast<std::size_t>(size)});
  });
}

// A failure of the page's own reading: `reason`, said of the archive.
EMSCRIPTEN_KEEPALIVE const char* vorn2_zip_broken(const char* reason) {
  return attempt([reason] {
    if (zip) throw vorn2::SourceError(zip->name() + ": " + reason);
  });
}

EMSCRIPTEN_KEEPALIVE const char* vorn2_zip_end() {
  return attempt([] {
    if (!zip) return;
    join(zip->take());
    zip.reset();
  });
}

// Whether `size` bytes at `bytes` begin as a zip archive (else they are taken for a floppy image).
EMSCRIPTEN_KEEPALIVE int vorn2_is_zip(const std::uint8_t* bytes, int size) {
  return vorn2::zip_signature({bytes, static_cast<std::size_t>(size)}) ? 1 : 0;
}

// A file of `size` bytes named `name` to be read as a source: refused past a game's size, before it is read.
EMSCRIPTEN_KEEPALIVE const char* vorn2_source_size(const char* name, double size) {
  return attempt([=] {
    if (size > static_cast<double>(vorn2::SOURCE_BYTES_LIMIT)) {
      throw vorn2::SourceError(std::string(name) + ": not a game (" + std::to_string(static_cast<long long>(size)) +
                               " bytes, more than a game's " + std::to_string(vorn2::SOURCE_BYTES_LIMIT >> 20) +
                               " MB)");
    }
  });
}

// A floppy image of `size` bytes at `bytes`, named `name`.
EMSCRIPTEN_KEEPALIVE const char* vorn2_floppy(const std::uint8_t* bytes, int size, const char* name) {
  return attempt([=] { join(vorn2::floppy_image_files({bytes, bytes + size}, name)); });
}

// The game's files into `folder` (which exists), beside those it holds
// (which stay, as the disk put in first); a game of no files at all is said
// so, of `name`.
EMSCRIPTEN_KEEPALIVE const char* vorn2_unpack_into(const char* folder, const char* name) {
  return attempt([=] {
    if (game_files.empty()) throw vorn2::SourceError(std::string(name) + ": holds no file");
    for (const auto& [file, bytes] : game_files) {
      if (vorn2::find_dos_file(folder, file)) continue;
      const std::string path = std::string(folder) + "/" + file;
      std::FILE* out = std::fopen(path.c_str(), "wb");
      const bool kept = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
      if ((out && std::fclose(out) != 0) || !kept)
        throw vorn2::SourceError(std::string(name) + ": cannot keep " + file);
    }
    game_files.clear();
  });
}

}  // extern "C"
