#include "platform/game_source.h"

#include "platform/dos_names.h"

namespace vorn2 {

namespace {

class FolderSource final : public GameSource {
 public:
  explicit FolderSource(const std::filesystem::path& folder) : GameSource(folder) {}
  std::optional<SourceFile> find(std::string_view name) const override {
    const auto path = find_dos_file(where(), name);
    if (!path) return std::nullopt;
    return SourceFile{*path, {}};
  }
};

}  // namespace

std::shared_ptr<const GameSource> folder_source(const std::filesystem::path& folder) {
  return std::make_shared<FolderSource>(folder);
}

std::optional<SourceFile> PackedFiles::find(std::string_view name) const {
  for (const auto& [file, bytes] : files_) {
    if (same_dos_name(file, name)) return SourceFile{std::nullopt, bytes};
  }
  return std::nullopt;
}

}  // namespace vorn2
