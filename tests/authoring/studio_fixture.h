#pragma once
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "authoring/engine_session.h"
#include "authoring/game_builder.h"
#include "authoring/story_packer.h"
#include "core/story_tables.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace vorn2::test {

using Bytes = std::vector<std::uint8_t>;

inline constexpr int FRAME_DATA = 5 + 256;  // file offset of a picture file's frame data

// A built game folder whose files a test changes byte by byte: by default the
// example game's, built from docs/example.
class GameFiles {
 public:
  explicit GameFiles(const std::filesystem::path& built) { std::filesystem::copy(built, folder_.path()); }

  const std::filesystem::path& path() const { return folder_.path(); }
  Bytes read(const std::string& name) const { return read_bytes(folder_ / name); }
  void write(const std::string& name, const Bytes& bytes) const { write_bytes(folder_ / name, bytes); }

  // The story tables of chapter `chapter` as the engine's decoder expands them.
  Bytes tables(int chapter) const {
    authoring::EngineSession session;
    return authoring::decode_story(session, read("str" + std::to_string(chapter) + ".dat")).tables;
  }
  void set_tables(int chapter, const Bytes& tables) const {
    write("str" + std::to_string(chapter) + ".dat", authoring::pack_story_stream(tables));
  }
  // Changes the story tables of a chapter with `edit`.
  template <typename Edit>
  void edit_tables(int chapter, Edit edit) const {
    Bytes t = tables(chapter);
    edit(t);
    set_tables(chapter, t);
  }

  // Every file of the folder by name.
  std::map<std::string, Bytes> all() const {
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
      files[entry.path().filename().string()] = read_bytes(entry.path());
    }
    return files;
  }

 private:
  TempFolder folder_;
};

// The example game built, and a copy of its folder to change.
struct ExampleFiles {
  ExampleFiles() : files((game.build(), game.data())) {}
  TestGame game;
  GameFiles files;
};

// Frame n of a chapter picture file: its offset in the file.
inline std::size_t frame_at(const Bytes& file, int n) {
  return FRAME_DATA + (std::size_t{file[5 + 2 * (n - 1)]} << 8 | file[5 + 2 * (n - 1) + 1]);
}

}  // namespace vorn2::test
