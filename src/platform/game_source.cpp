/*
 * Finds game files by DOS name, either in a disk folder, giving a path, or among files held in
 * memory, giving a copy of their bytes.
 */
#include "platform/game_source.h"

#include "platform/dos_names.h"

namespace vorn2 {

namespace {

class FolderSource final : public GameSource {
 public:
  explicit FolderSource(const std::filesystem::path& folder) : GameSource(folder), files_(folder) {}
  std::optional<SourceFile> find(std::string_view name) const override {
    auto path = files_.find(name);
    if (!path) {
      // The miss may come from an old listing, so the folder is read once more before giving up.
      files_.forget();
      path = files_.find(name);
    }
    if (!path) return std::nullopt;
    return SourceFile{*path, {}};
  }
  void look_again() const override { files_.forget(); }

 private:
  // The listing is what the source remembers of the disk, not what it is.
  mutable DosFolder files_;
};

}  // namespace

std::shared_ptr<const GameSource> folder_source(const std::filesystem::path& folder) {
  return std::make_shared<FolderSource>(folder);
}

std::optional<SourceFile> PackedFiles::find(std::string_view name) const {
  for (const auto& [file, bytes] : files_) {
    // The empty path tells the caller to use the bytes.
    if (same_dos_name(file, name)) return SourceFile{std::nullopt, bytes};
  }
  return std::nullopt;
}

}  // namespace vorn2
