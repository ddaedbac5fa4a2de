// The root folder of a FAT12 floppy-disk image: the boot sector's geometry
// (or, on the first disks that had none, the geometry their media byte
// names), the first allocation table, and each file's chain of clusters.
#include <array>
#include <cstddef>

#include "frontend/common/game_sources.h"

namespace vorn2 {

namespace {

constexpr std::size_t SECTOR_BYTES = 512;
constexpr std::size_t ENTRY_BYTES = 32;
constexpr std::size_t SMALLEST_IMAGE = 160 * 1024;
constexpr std::size_t LARGEST_IMAGE = 2880 * 1024;
// A FAT volume with more clusters than this uses 16-bit table entries, which next_cluster could
// not read.
constexpr unsigned FAT12_MOST_CLUSTERS = 4084;
constexpr std::uint8_t ATTRIBUTE_VOLUME = 0x08;
constexpr std::uint8_t ATTRIBUTE_FOLDER = 0x10;
constexpr std::uint8_t ENTRY_DELETED = 0xE5;

struct Geometry {
  unsigned sectors_per_cluster = 0;
  unsigned reserved_sectors = 0;
  unsigned fat_count = 0;
  unsigned root_entries = 0;
  unsigned total_sectors = 0;
  unsigned sectors_per_fat = 0;
};

// Little-endian, as FAT stores its numbers: bytes 00 02 give 0x0200, or 512. The caller must make
// sure that at + 1 lies inside the vector.
unsigned word_at(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | b[at + 1] << 8; }

// The disks of the first DOS had no geometry in their boot sector: the
// allocation table's first byte names their format.
std::optional<Geometry> media_geometry(std::uint8_t media, std::size_t size) {
  struct Known {
    std::uint8_t media;
    std::size_t size;
    Geometry geometry;
  };
  // The numbers follow Geometry's field order. In the first row, 320 sectors of 512 bytes make the
  // 160 KB of its size; the media byte and the size must both match.
  static constexpr Known KNOWN[] = {
      {0xFE, 160 * 1024, {1, 1, 2, 64, 320, 1}},
      {0xFC, 180 * 1024, {1, 1, 2, 64, 360, 2}},
      {0xFF, 320 * 1024, {2, 1, 2, 112, 640, 1}},
      {0xFD, 360 * 1024, {2, 1, 2, 112, 720, 2}},
  };
  for (const Known& k : KNOWN) {
    if (k.media == media && k.size == size) return k.geometry;
  }
  return std::nullopt;
}

// Needs the size check of floppy_image_files to have passed, since it reads fixed offsets without
// testing them.
Geometry geometry_of(const std::vector<std::uint8_t>& image, const std::string& name) {
  // A boot sector with parameters starts with a jump instruction (0xEB or 0xE9) and gives the
  // bytes per sector at offset 11.
  const bool has_parameters = (image[0] == 0xEB || image[0] == 0xE9) && word_at(image, 11) == SECTOR_BYTES;
  Geometry g;
  if (has_parameters) {
    g.sectors_per_cluster = image[13];
    g.reserved_sectors = word_at(image, 14);
    g.fat_count = image[16];
    g.root_entries = word_at(image, 17);
    g.total_sectors = word_at(image, 19);
    // The 16-bit sector count is 0 when the disk uses the 32-bit count at offset 32 instead.
    if (g.total_sectors == 0) g.total_sectors = word_at(image, 32) | word_at(image, 34) << 16;
    g.sectors_per_fat = word_at(image, 22);
  } else if (const auto known = media_geometry(image[SECTOR_BYTES], image.size())) {
    g = *known;
  } else {
    throw SourceError(name + ": not a FAT12 floppy image (no disk geometry in its boot sector)");
  }
  // A zero cluster size would divide by zero later on, and the reserved sectors count the boot
  // sector itself, so there is at least one.
  if (g.sectors_per_cluster == 0 || g.fat_count == 0 || g.sectors_per_fat == 0 || g.reserved_sectors == 0 ||
      g.root_entries == 0) {
    throw SourceError(name + ": not a FAT12 floppy image (its disk geometry is broken)");
  }
  return g;
}

}  // namespace

std::map<std::string, std::vector<std::uint8_t>> floppy_image_files(const std::vector<std::uint8_t>& image,
                                                                    const std::filesystem::path& where) {
  const std::string name = where.string();
  if (image.size() < SMALLEST_IMAGE || image.size() > LARGEST_IMAGE) {
    throw SourceError(name + ": not a floppy image (" + std::to_string(image.size()) +
                      " bytes; a floppy holds 160 KB to 2.88 MB)");
  }
  const Geometry g = geometry_of(image, name);
  // The disk holds the reserved sectors, the allocation tables, the root folder and then the data.
  // For the 360 KB format the tables start at byte 512, the root folder at 2560 and the data at
  // 6144, after 112 entries of 32 bytes.
  const std::size_t fat_at = std::size_t{g.reserved_sectors} * SECTOR_BYTES;
  const std::size_t root_at = fat_at + std::size_t{g.fat_count} * g.sectors_per_fat * SECTOR_BYTES;
  const std::size_t root_bytes = std::size_t{g.root_entries} * ENTRY_BYTES;
  const std::size_t data_at = root_at + (root_bytes + SECTOR_BYTES - 1) / SECTOR_BYTES * SECTOR_BYTES;
  const std::size_t cluster_bytes = std::size_t{g.sectors_per_cluster} * SECTOR_BYTES;
  const std::size_t disk_bytes = std::size_t{g.total_sectors} * SECTOR_BYTES;
  // An image may be longer than its disk but not shorter. The second test keeps the subtraction
  // below from wrapping around.
  if (disk_bytes > image.size() || data_at >= disk_bytes) {
    throw SourceError(name + ": a truncated floppy image (its disk holds " + std::to_string(disk_bytes) +
                      " bytes, the file " + std::to_string(image.size()) + ")");
  }
  const std::size_t clusters = (disk_bytes - data_at) / cluster_bytes;
  if (clusters > FAT12_MOST_CLUSTERS) throw SourceError(name + ": not a FAT12 floppy image (too many clusters)");
  // Entries take 12 bits and cluster numbers start at 2, hence + 2; the + 1 covers the second byte
  // of the word read. For 354 clusters that is 535 bytes. next_cluster relies on this check and
  // tests no bounds.
  if ((clusters + 2) * 3 / 2 + 1 > std::size_t{g.sectors_per_fat} * SECTOR_BYTES) {
    throw SourceError(name + ": not a FAT12 floppy image (its allocation table is too small for its disk)");
  }

  const auto next_cluster = [&](unsigned cluster) {
    // Two entries share three bytes. Cluster 2 is the low 12 bits of the word at table offset 3,
    // cluster 3 the high 12 bits of the word at offset 4.
    const std::size_t at = fat_at + cluster + cluster / 2;
    const unsigned pair = word_at(image, at);
    return cluster % 2 ? pair >> 4 : pair & 0x0FFF;
  };
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (std::size_t entry = root_at; entry < root_at + root_bytes; entry += ENTRY_BYTES) {
    const std::uint8_t first = image[entry];
    // A zero first byte marks the end of the folder: no entry after it is in use.
    if (first == 0x00) break;
    const std::uint8_t attributes = image[entry + 11];
    // Long-name entries also carry the volume bit, so they are skipped here too.
    if (first == ENTRY_DELETED || attributes & (ATTRIBUTE_VOLUME | ATTRIBUTE_FOLDER)) continue;
    std::string base(reinterpret_cast<const char*>(&image[entry]), 8);
    std::string extension(reinterpret_cast<const char*>(&image[entry + 8]), 3);
    // For a field of spaces alone the search returns npos, and npos + 1 wraps to 0, which erases
    // it all.
    base.erase(base.find_last_not_of(' ') + 1);
    extension.erase(extension.find_last_not_of(' ') + 1);
    const std::string file = extension.empty() ? base : base + "." + extension;
    const std::size_t size = word_at(image, entry + 28) | std::size_t{word_at(image, entry + 30)} << 16;
    // Checked before the reserve, so that a corrupt size cannot ask for more memory than a disk's
    // worth.
    if (size > disk_bytes) throw SourceError(name + ": " + file + " is larger than the disk");
    std::vector<std::uint8_t> bytes;
    bytes.reserve(size);
    unsigned cluster = word_at(image, entry + 26);
    std::vector<bool> visited(clusters + 2);
    // The size ends the loop, not the chain's end mark; an empty file never looks at its cluster
    // number.
    while (bytes.size() < size) {
      // With at most 4084 clusters, the end marks from 0xFF8 up always fail the range test, so a
      // chain that stops short of the file's size is refused as well.
      if (cluster < 2 || cluster >= clusters + 2 || visited[cluster]) {
        throw SourceError(name + ": the allocation table of " + file + " loops or points outside the disk");
      }
      visited[cluster] = true;
      const std::size_t at = data_at + (cluster - 2) * cluster_bytes;
      // The last cluster is taken in part: 1500 bytes in clusters of 1024 are read as 1024 and
      // then 476.
      const std::size_t take = std::min(cluster_bytes, size - bytes.size());
      bytes.insert(bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at),
                   image.begin() + static_cast<std::ptrdiff_t>(at + take));
      cluster = next_cluster(cluster);
    }
    files[file] = std::move(bytes);
  }
  return files;
}

}  // namespace vorn2
