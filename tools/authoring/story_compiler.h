#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/story_tables.h"
#include "image.h"
#include "logical_colours.h"

namespace vorn2::authoring {

// A frame of the chapter picture file and the picture it comes from.
struct FrameSource {
  std::string file;
  Image image;
};

// What a chapter's story source compiles to.
struct ChapterStory {
  // The four tables as the story data expands them: Person, Animation, Zone, etat.
  std::vector<std::uint8_t> tables;
  // frames[n - 1] is frame n of the chapter picture file.
  std::vector<std::optional<FrameSource>> frames;
  int persons = 0;
  int etats = 0;
  int animations = 0;
  // The record each name stands for: persons by number (1-20), etats by
  // index (0-109), animations by record (0-11).
  std::map<std::string, int> person_numbers;
  std::map<std::string, int> etat_indexes;
  std::map<std::string, int> animation_records;
};

// What a chapter's story refers to outside its own file.
struct ChapterNames {
  int chapter = 0;
  const std::map<std::string, int>* flags = nullptr;  // every flag name of the game
  const std::map<std::string, int>* texts = nullptr;  // the chapter's text names and numbers
  Palette colours = usual_colours();                  // the chapter's EGA colours, which its pictures are read in
};

// Compiles a chapter's story.toml (pictures are read relative to its folder,
// and may not lie outside it).
// The compiler numbers persons, etats, pictures and animations, and keeps the
// engine's fixed meanings: person n's portrait is frame n, zones 1-12 by role,
// pictures 1-49 frames and 50-61 animations, flag effects that set only flags
// 1-49 and clear only 0-205. Throws AuthorError naming the file, line and field.
ChapterStory compile_chapter_story(const std::filesystem::path& story_file, const ChapterNames& names);

}  // namespace vorn2::authoring
