#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vorn2::authoring {

// What a game's sources keep of its data files as they were stored, where
// the sources cannot say it: the "verbatim.toml" of the game folder and of
// each chapter folder. `vorn2-studio extract` writes them; the build writes
// what they keep where it still fits the sources.

using Bytes = std::vector<std::uint8_t>;

// One stretch of a picture file after its header: the bytes of a frame of the
// sources, or bytes kept as they are.
struct LayoutPiece {
  int frame = 0;  // 1-128, or 0 for `bytes`
  Bytes bytes;
};

struct KeptPictureFile {
  std::optional<Bytes> header;
  // Frames as stored, by frame number (the presentation's scene is 1, its panel 2).
  std::map<int, Bytes> frames;
  // Frames whose picture in the sources only stands in for one they cannot say.
  std::set<int> stand_ins;
  // The whole file after its header, when it is laid out otherwise than the build would.
  std::vector<LayoutPiece> layout;
};

struct KeptTextFile {
  std::optional<Bytes> header;
  Bytes after;               // bytes after the last text
  std::optional<int> texts;  // common texts only: the file holds only the first n
};

// A story byte the sources cannot say: `offset` in the record that `record`
// names ("etat" and an etat's name, "person" and a person's name, "animation"
// and an animation's name, "zone" and a zone's role).
struct StoryPatch {
  std::string kind;
  std::string record;
  int offset = 0;
  std::uint8_t value = 0;
};

struct KeptStory {
  std::optional<Bytes> stream;  // the story data as stored
  std::vector<StoryPatch> patches;
};

struct KeptTune {
  std::optional<Bytes> header;
  Bytes after;                  // bytes after the tune's end
  std::optional<Bytes> stored;  // the tune as stored, in place of tune.txt
};

struct KeptGame {
  KeptTextFile common_texts;
  KeptPictureFile title;
  std::map<char, Bytes> colours;  // colour-table files as stored
};

struct KeptChapter {
  KeptTextFile texts;
  KeptStory story;
  KeptPictureFile presentation;
  KeptPictureFile pictures;
  KeptTune tune;
};

inline constexpr const char* VERBATIM_FILE = "verbatim.toml";

// Read `file`; everything is empty when it does not exist. Throws AuthorError
// naming the file, line and field of a mistake.
KeptGame read_kept_game(const std::filesystem::path& file);
KeptChapter read_kept_chapter(const std::filesystem::path& file);

// Bytes as hexadecimal digit pairs (whitespace between them is ignored), and back.
std::optional<Bytes> bytes_of_hex(const std::string& hex);
std::string hex_of_bytes(const Bytes& bytes);

}  // namespace vorn2::authoring
