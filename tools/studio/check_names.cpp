/*
 * Gathers the names that findings print for files, persons, etats, texts, pictures and flags. One
 * path fills in only the data files' names, so each lookup falls back to a generated name. The
 * other parses game.toml and each chapter's story.toml and texts.txt, storing names in file order
 * so that position stands for number, and storing lines under descriptive keys. A lookup with no
 * stored name or line still returns something printable, because findings are often about numbers
 * that are out of range.
 */
#include "check_names.h"

#include "authoring/flag_names.h"
#include "authoring/text_file.h"
#include "authoring/toml_place.h"
#include "files/data_files.h"
#include "game_folder.h"
#include "generated_names.h"

namespace vorn2::studio {

namespace {

// The test for a negative index must come before the cast, which would turn -1 into a huge
// position. Person 0, for example, asks for index -1 and gets `otherwise`.
std::string named(const std::vector<std::string>& names, int at, const std::string& otherwise) {
  return at >= 0 && at < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(at)] : otherwise;
}

// A missing node or one that is not a string gives an empty string, so callers can still push one
// entry per element and keep the positions right.
std::string string_at(const toml::node* node) { return node ? node->value_or(std::string()) : std::string(); }

int line_of(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

// The lines of an etat, its requires and its choices.
void read_etat_lines(const toml::table& etat, ChapterNames& c) {
  // The keys must be spelled exactly as story_at is asked for them. Two etats of the same name
  // share a key, and the later one's line replaces the earlier.
  const std::string key = "etat " + string_at(etat.get("name"));
  c.lines[key] = line_of(etat);
  if (const toml::node* requires_node = etat.get("requires")) c.lines[key + ", requires"] = line_of(*requires_node);
  if (const toml::array* choices = etat["choice"].as_array()) {
    for (std::size_t i = 0; i < choices->size(); ++i) {
      // Choices count from 1 in the key, so element 1 of the array is "etat NAME, choice 2".
      const std::string choice = key + ", choice " + std::to_string(i + 1);
      c.lines[choice] = line_of(*choices->get(i));
      const toml::table* t = choices->get(i)->as_table();
      // A choice that is not a table keeps its own line but has no requires to look up.
      if (const toml::node* requires_node = t ? t->get("requires") : nullptr) {
        c.lines[choice + ", requires"] = line_of(*requires_node);
      }
    }
  }
}

// Persons, their etats, pictures and animations in the order story.toml gives them.
void read_story_names(const std::filesystem::path& file, ChapterNames& c) {
  const toml::table story = authoring::parse_toml_file(file.string());
  if (const toml::array* persons = story["person"].as_array()) {
    for (const toml::node& person : *persons) {
      const toml::table* p = person.as_table();
      if (!p) continue;
      c.persons.push_back(string_at(p->get("name")));
      c.lines["person " + c.persons.back()] = line_of(person);
      // After the push the size is the person's number, and person n owns frame n: the first
      // person gives frame 1 its name.
      c.frames[static_cast<int>(c.persons.size())] = c.persons.back();
      if (const toml::array* etats = (*p)["etat"].as_array()) {
        for (const toml::node& etat : *etats) {
          // The index runs on across persons: if the first has three etats, the second's first is
          // index 3. An etat that is not a table still takes a place, with an empty name.
          c.etats.push_back(string_at(etat.as_table() ? etat.as_table()->get("name") : nullptr));
          if (etat.as_table()) read_etat_lines(*etat.as_table(), c);
        }
      }
    }
  }
  if (const toml::array* pictures = story["picture"].as_array()) {
    // Pictures without a frame wait until the whole array is read, since a later picture may claim
    // a number by its own frame key.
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
    // With two persons and a picture pinned to frame 4, the first two unpinned names get frames 3
    // and 5. The search does not restart, because each frame it has passed is taken.
    for (const std::string& name : unpinned) {
      while (next <= LAST_FRAME_PICTURE && c.frames.contains(next)) ++next;
      c.frames[next] = name;
    }
  }
  if (const toml::table* zones = story["zones"].as_table()) {
    c.lines["zones"] = line_of(*zones);
    for (const auto& [role, zone] : *zones) c.lines["zones, " + std::string(role.str())] = line_of(zone);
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

std::string ChapterNames::story_at(const std::string& key) const {
  const auto found = lines.find(key);
  // A missing key or a line of 0 gives the file name alone.
  return found != lines.end() && found->second > 0 ? story + ":" + std::to_string(found->second) : story;
}

std::string GameNames::colour_file(char letter) const { return colours.empty() ? std::string(1, letter) : colours; }

std::string ChapterNames::text_at(int number) const {
  // For number 0 this wraps to a huge value, so the result counts only together with the test that
  // number is at least 1.
  const auto at = static_cast<std::size_t>(number - 1);
  return number >= 1 && at < text_lines.size() ? texts + ":" + std::to_string(text_lines[at]) : texts;
}

std::string GameNames::flag(int number) const {
  const auto found = flags.find(number);
  return found != flags.end() ? found->second : flag_name(number);
}

GameNames data_file_names(const std::vector<int>& chapters) {
  GameNames g;
  g.common_texts = std::string(COMMON_TEXTS_FILE);
  g.title = std::string(TITLE_PICTURE_FILE);
  for (const int d : chapters) {
    ChapterNames c;
    c.story = with_digit(STORY_DATA_FILE, d);
    c.texts = with_digit(CHAPTER_TEXTS_FILE, d);
    c.pictures = with_digit(PICTURES_FILE, d);
    // Scene and panel are two frames of one presentation file, so both get the same name here,
    // unlike in the sources.
    c.scene = with_digit(PRESENTATION_FILE, d);
    c.panel = with_digit(PRESENTATION_FILE, d);
    c.tune = with_digit(TUNE_FILE, d);
    g.chapters[d] = c;
  }
  return g;
}

GameNames source_names(const std::filesystem::path& source, const std::vector<int>& chapters) {
  GameNames g;
  g.common_texts = "common.txt";
  g.title = "title.png";
  g.colours = "colours.toml";
  // The parsed map goes from name to number; it is turned round here because findings start from a
  // number.
  for (const auto& [name, number] : authoring::game_flag_names(source / "game.toml")) g.flags[number] = name;
  for (const int d : chapters) {
    const std::string folder = "chapter" + std::to_string(d) + "/";
    ChapterNames c;
    c.story = folder + "story.toml";
    c.texts = folder + "texts.txt";
    // Frames are named in story.toml, so findings about them point there and not at an image.
    c.pictures = folder + "story.toml";
    c.scene = folder + "scene.png";
    c.panel = folder + "panel.png";
    c.tune = folder + "tune.txt";
    read_story_names(source / c.story, c);
    for (const authoring::SourceText& t : authoring::read_text_file(source / c.texts)) {
      // Name and line are pushed together, so text() and text_at() can use the same index.
      c.text_names.push_back(t.name);
      c.text_lines.push_back(t.line);
    }
    g.chapters[d] = c;
  }
  return g;
}

}  // namespace vorn2::studio
