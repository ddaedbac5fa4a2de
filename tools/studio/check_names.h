#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vorn2::studio {

// How the checker's findings name a chapter's files and the things in them:
// by the names of the sources when it checks sources, else by the data
// files' names and the names extract would give.
struct ChapterNames {
  std::string story;  // where persons, etats, animations and zones are
  std::string texts;
  std::string pictures;  // the chapter's frames
  std::string scene;
  std::string panel;
  std::string tune;
  std::vector<std::string> persons;     // by number - 1
  std::vector<std::string> etats;       // by index
  std::vector<std::string> text_names;  // by number - 1
  std::vector<std::string> animations;  // by record
  std::map<int, std::string> frames;

  std::string person(int number) const;
  std::string etat(int index) const;
  std::string text(int number) const;
  std::string animation(int record) const;
  std::string frame(int number) const;
};

struct GameNames {
  std::string common_texts;
  std::string title;
  std::string colours;                   // empty: each colour table by its own file, the letter
  std::map<int, ChapterNames> chapters;  // by chapter

  std::string colour_file(char letter) const;
};

// The names of a game folder with the chapters `chapters`.
GameNames data_file_names(const std::vector<int>& chapters);
// The names of the sources in `source`, whose files are named relative to it.
GameNames source_names(const std::filesystem::path& source, const std::vector<int>& chapters);

}  // namespace vorn2::studio
