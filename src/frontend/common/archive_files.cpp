// The rules every zip archive of a game is read under, whoever inflates it
// (libarchive natively, the browser's own decompression in the page).
#include "frontend/common/archive_files.h"

#include <algorithm>

#include "frontend/common/game_sources.h"

namespace vorn2 {

namespace {

// The most entries an archive of one game may hold.
constexpr std::size_t MOST_ENTRIES = 4096;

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

bool zip_signature(std::span<const std::uint8_t> b) {
  return b.size() >= 4 && b[0] == 'P' && b[1] == 'K' && ((b[2] == 3 && b[3] == 4) || (b[2] == 5 && b[3] == 6));
}

void ArchiveFiles::begin_entry(const std::string& path, bool regular) {
  if (entries_++ == MOST_ENTRIES) throw SourceError(name_ + ": more files than a game holds");
  if (outside(path)) throw SourceError(name_ + ": holds a path outside the archive (" + path.substr(0, 80) + ")");
  current_ = nullptr;
  if (!regular) return;
  current_ = &files_[path];
  current_->clear();
}

void ArchiveFiles::add_bytes(std::span<const std::uint8_t> bytes) {
  total_ += bytes.size();
  if (total_ > SOURCE_BYTES_LIMIT) {
    throw SourceError(name_ + ": inflates to more than a game's " + std::to_string(SOURCE_BYTES_LIMIT >> 20) + " MB");
  }
  if (current_) current_->insert(current_->end(), bytes.begin(), bytes.end());
}

std::map<std::string, std::vector<std::uint8_t>> ArchiveFiles::take() {
  current_ = nullptr;
  const std::string top = common_top_folder(files_);
  if (top.empty()) return std::move(files_);
  std::map<std::string, std::vector<std::uint8_t>> inside;
  for (auto& [path, bytes] : files_) inside[path.substr(top.size())] = std::move(bytes);
  files_.clear();
  return inside;
}

}  // namespace vorn2
