#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_source.h"

namespace vorn2 {

// The most a game source's files may hold in all: many times what a game of
// this engine needs, far from what a hostile archive may inflate to.
inline constexpr std::size_t SOURCE_BYTES_LIMIT = 16u << 20;

// The source at `path`, by what it holds: a folder, a zip archive, or a
// FAT12 floppy image; throws SourceError naming it for anything else.
std::shared_ptr<const GameSource> open_game_source(const std::filesystem::path& path);

// The sources at `paths`, opened in order.
std::vector<std::shared_ptr<const GameSource>> open_game_sources(const std::vector<std::filesystem::path>& paths);

// The files in the root folder of a FAT12 floppy-disk image (160 KB to
// 2.88 MB); throws SourceError naming `where` for an image that is
// truncated, not FAT12, or whose allocation table loops or points outside it.
std::map<std::string, std::vector<std::uint8_t>> floppy_image_files(const std::vector<std::uint8_t>& image,
                                                                    const std::filesystem::path& where);

// The files of a zip archive, looked into its one top folder when all its
// files lie in one; throws SourceError naming `where` for an archive that
// cannot be read, holds a path outside itself, or inflates past the limit.
std::map<std::string, std::vector<std::uint8_t>> zip_archive_files(const std::vector<std::uint8_t>& archive,
                                                                   const std::filesystem::path& where);

}  // namespace vorn2
