#include "check_names.h"

#include "authoring/text_file.h"
#include "authoring/toml_place.h"
#include "files/data_files.h"
#include "game_folder.h"
#include "generated_names.h"

namespace vorn2::studio {

namespace {

std::string named(const std::vector<std::string>& names, int at, const std::string& otherwise) {
  return at >= 0 && at < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(at)] : otherwise;
}

std::string string_at(const toml::node* node) { return node ? node->value_or(std::string()) : std::string(); }

// Persons, their etats, pictures and animations in the order story.toml gives them.
void read_story_names(const std::filesystem::path& file, ChapterNames& c) {
  const toml::table story = authoring::parse_toml_file(file.string());
  if (const toml::array* persons = story["person"].as_array()) {
    for (const toml::node& person : *persons) {
      const toml::table* p = person.as_table();
      if (!p) continue;
      c.persons.push_back(string_at(p->get("name")));
      c.frames[static_cast<int>(c.persons.size())] = c.persons.back();
      if (const toml::array* etats = (*p)["etat"].as_array()) {
        for (const toml::node& etat : *etats)
          c.etats.push_back(string_at(etat.as_table() ? etat.as_table()->get("name") : nullptr));
      }
    }
  }
  if (const toml::array* pictures = story["picture"].as_array()) {
    std::vector<std::string> unpinned;
    for (const toml::node& picture : *pictures) {
      const toml::table* p = picture.as_table();
      if (!p) continue;
      if (const toml::node* frame = p->get("frame")) {
        c.frames[static_cast<int>(frame->value_or(std::int64_t{0}))] = string_at(p->get("name"));
      } else {
        unpinned.push_back(string_at(p->get("name")));
      }
    }
    // As the build numbers them: each in the first frame left free.
    int next = 1;
    for (const std::string& name : unpinned) {
      while (next <= LAST_FRAME_PICTURE && c.frames.contains(next)) ++next;
      c.frames[next] = name;
    }
  }
  if (const toml::array* animations = story["animation"].as_array()) {
    for (const toml::node& a : *animations)
      c.animations.push_back(string_at(a.as_table() ? a.as_table()->get("name") : nullptr));
  }
}

}  // namespace

std::string ChapterNames::person(int number) const { return named(persons, number - 1, person_name(number)); }
std::string ChapterNames::etat(int index) const { return named(etats, index, etat_name(index)); }
std::string ChapterNames::text(int number) const { return named(text_names, number - 1, text_name(number)); }
std::string ChapterNames::animation(int record) const { return named(animations, record, animation_name(record)); }
std::string ChapterNames::frame(int number) const {
  const auto found = frames.find(number);
  return found != frames.end() ? found->second : "frame_" + std::to_string(number);
}

std::string GameNames::colour_file(char letter) const { return colours.empty() ? std::string(1, letter) : colours; }

GameNames data_file_names(const std::vector<int>& chapters) {
  GameNames g{std::string(COMMON_TEXTS_FILE), std::string(TITLE_PICTURE_FILE), "", {}};
  for (const int d : chapters) {
    ChapterNames c{with_digit(STORY_DATA_FILE, d),
                   with_digit(CHAPTER_TEXTS_FILE, d),
                   with_digit(PICTURES_FILE, d),
                   with_digit(PRESENTATION_FILE, d),
                   with_digit(PRESENTATION_FILE, d),
                   with_digit(TUNE_FILE, d),
                   {},
                   {},
                   {},
                   {},
                   {}};
    g.chapters[d] = c;
  }
  return g;
}

GameNames source_names(const std::filesystem::path& source, const std::vector<int>& chapters) {
  GameNames g{"common.txt", "title.png", "colours.toml", {}};
  for (const int d : chapters) {
    const std::string folder = "chapter" + std::to_string(d) + "/";
    ChapterNames c{folder + "story.toml",
                   folder + "texts.txt",
                   folder + "story.toml",
                   folder + "scene.png",
                   folder + "panel.png",
                   folder + "tune.txt",
                   {},
                   {},
                   {},
                   {},
                   {}};
    read_story_names(source / c.story, c);
    for (const authoring::SourceText& t : authoring::read_text_file(source / c.texts)) c.text_names.push_back(t.name);
    g.chapters[d] = c;
  }
  return g;
}

}  // namespace vorn2::studio
