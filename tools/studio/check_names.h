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
  std::vector<int> text_lines;          // their lines in the texts file, for the sources
  std::vector<std::string> animations;  // by record
  std::map<int, std::string> frames;
  // Lines of story.toml, for the sources: "person NAME", "etat NAME", "etat
  // NAME, choice N" (from 1), "etat NAME, requires", "etat NAME, choice N,
  // requires", "zones" and "zones, ROLE".
  std::map<std::string, int> lines;

  std::string person(int number) const;
  std::string etat(int index) const;
  std::string text(int number) const;
  std::string animation(int record) const;
  std::string frame(int number) const;
  // The story file with the line of `key` ("chapter0/story.toml:12"), or
  // without a line when the sources do not give it.
  std::string story_at(const std::string& key) const;
  // The texts file with the line of text `number`, where the sources give it.
  std::string text_at(int number) const;
};

struct GameNames {
  std::string common_texts;
  std::string title;
  std::string colours;                   // empty: each colour table by its own file, the letter
  std::map<int, ChapterNames> chapters;  // by chapter
  std::map<int, std::string> flags;      // the story's own flag names, by number (sources only)

  std::string colour_file(char letter) const;
  // Flag n by its name in the sources, else the name extract gives it.
  std::string flag(int number) const;
};

// The names of a game folder with the chapters `chapters`.
GameNames data_file_names(const std::vector<int>& chapters);
// The names of the sources in `source`, whose files are named relative to it.
GameNames source_names(const std::filesystem::path& source, const std::vector<int>& chapters);

}  // namespace vorn2::studio
