/*
 * Compiles a chapter's TOML story into the engine's binary tables, its list of picture frames and
 * maps from names to numbers. Names are numbered before they are used: persons with their
 * portraits, then pictures, animations and the places of all etats, and only then the contents of
 * etats and zones. A shared Chapter carries the name maps and the growing result through these
 * steps. Mistakes in the numbering steps stop the compilation at once, since later steps rely on
 * it; those in etats and zones are gathered and thrown together at the end.
 */
#include "story_compiler.h"

#include <algorithm>
#include <array>
#include <set>

#include "author_error.h"
#include "core/zone_roles.h"
#include "flag_names.h"
#include "nearest_name.h"
#include "png_image.h"
#include "screen_fit.h"
#include "text_file.h"
#include "toml_place.h"

namespace vorn2::authoring {

namespace {

// Where an etat lies: its index, the person whose etats it is among, and the step that runs it.
struct EtatPlace {
  // Counts from 0 through the whole chapter, while person and step count from 1. An etat's index
  // is the person's first etat + step - 1.
  int index = 0;
  int person = 0;
  int step = 0;
};

// Everything a chapter's names stand for while it is being compiled.
struct Chapter {
  // Used with a node's position to say in an error where in the story the mistake is.
  std::string file;
  std::filesystem::path folder;
  ChapterNames names;
  std::map<std::string, int> persons;   // name -> person number
  // Numbers follow the order of the [[person]] tables, starting at 1.
  std::map<std::string, int> pictures;  // name -> picture number (frame or animation)
  // Filled completely before any etat is read, so an outcome can name an etat that comes later in
  // the file.
  std::map<std::string, EtatPlace> etats;
  // The first etat of person 3 is at position 2.
  std::vector<int> first_etat;  // by person number - 1
  ChapterStory story;
  MistakeList mistakes;  // of the etats and zones
};

Place place(const Chapter& c, const toml::node& node, const std::string& field) {
  return place_of(c.file, node, field);
}

// The writer works directly on the bytes of c.story.tables, which must have their full size before
// the first call.
StoryTablesWriter tables_of(Chapter& c) { return {c.story.tables.data()}; }

// Keeps the low 8 bits without a check: 255 stays 255, but 256 would become 0. Any limit on a
// value has to be tested before this.
std::uint8_t byte(int value) { return static_cast<std::uint8_t>(value); }

// `field` serves only the error message; a number or a table is refused, not converted.
std::string string_value(const Chapter& c, const toml::node& node, const std::string& field) {
  const std::optional<std::string> s = node.value<std::string>();
  if (!s) throw AuthorError(place(c, node, field), "expected a string");
  return *s;
}

// Null when the key is absent, which callers take as the field's default.
const toml::node* optional_field(const toml::table& t, std::string_view key) { return t.get(key); }

const toml::node& required_field(const Chapter& c, const toml::table& t, std::string_view key,
                                 const std::string& path) {
  const toml::node* node = t.get(key);
  // A missing field has no node of its own, so the error points at the table that should hold it.
  // Only presence is checked here; the type is left to the caller.
  if (!node) throw AuthorError(place(c, t, below(path, std::string(key))), "missing");
  return *node;
}

// A string or a list of strings, with the node of each.
std::vector<std::pair<std::string, const toml::node*>> names_in(const Chapter& c, const toml::node* node,
                                                                const std::string& field) {
  // The node pointers lead into the parsed story, so the result must not outlive it. They let an
  // error point at the one wrong name in a list.
  std::vector<std::pair<std::string, const toml::node*>> names;
  // An absent field counts as an empty list, so callers need no case of their own for it.
  if (!node) return names;
  if (const toml::array* list = node->as_array()) {
    for (const toml::node& item : *list) names.emplace_back(string_value(c, item, field), &item);
  } else {
    names.emplace_back(string_value(c, *node, field), node);
  }
  return names;
}

void check_count(const Chapter& c, const toml::node& node, const std::string& field, std::size_t count,
                 std::size_t limit, const std::string& what) {
  // The limit itself is allowed: 4 of at most 4 pass, 5 are refused.
  if (count > limit) {
    throw AuthorError(place(c, node, field),
                      std::to_string(count) + " " + what + "; the limit is " + std::to_string(limit));
  }
}

int lookup(const Chapter& c, const std::map<std::string, int>& table, const std::string& name, const toml::node& node,
           const std::string& field, const std::string& kind) {
  const auto found = table.find(name);
  if (found == table.end()) {
    // The hint is empty when no key is near enough, and the message then ends at the unknown name.
    throw AuthorError(place(c, node, field), "unknown " + kind + " \"" + name + "\"" + did_you_mean_key(name, table));
  }
  return found->second;
}

std::pair<int, int> point(const Chapter& c, const toml::node* node, const std::string& field) {
  // Leaving a position out means the top left corner.
  if (!node) return {0, 0};
  const toml::array* xy = node->as_array();
  if (!xy || xy->size() != 2 || !xy->get(0)->is_integer() || !xy->get(1)->is_integer()) {
    throw AuthorError(place(c, *node, field), "expected [x, y]");
  }
  // Positions are 16-bit signed values in the story data.
  const std::int64_t x = *xy->get(0)->value_exact<std::int64_t>();
  const std::int64_t y = *xy->get(1)->value_exact<std::int64_t>();
  // Compared while still 64 bits wide; cast to 16 bits first, 70000 would turn into 4464 and pass.
  if (x < INT16_MIN || x > INT16_MAX || y < INT16_MIN || y > INT16_MAX) {
    throw AuthorError(place(c, *node, field), "a position is -32768..32767");
  }
  return {static_cast<int>(x), static_cast<int>(y)};
}

// A frame drawn at (x, y) must lie on the screen once x is rounded to a multiple of 8.
void check_on_screen(const Chapter& c, int frame, int x, int y, const toml::node& node, const std::string& field) {
  // Frame numbers start at 1, the list at 0. The slot is always filled here: a frame's name is
  // registered just before its picture is loaded, and a failed load ends the compilation.
  const Image& image = c.story.frames[static_cast<std::size_t>(frame - 1)]->image;
  if (!frame_on_screen(image.width, image.height, x, y)) {
    throw AuthorError(place(c, node, field), "the picture (" + std::to_string(image.width) + " x " +
                                                 std::to_string(image.height) + ") at (" + std::to_string(x) + ", " +
                                                 std::to_string(y) + ") runs off the 320 x 200 screen");
  }
}

// A picture shown at (x, y): a frame must fit there; an animation draws its own frames.
void check_picture_placement(const Chapter& c, int picture, int x, int y, const toml::node& node,
                             const std::string& field) {
  // Numbers from ANIMATION_BASE on are animations, whose frames read_animations has already
  // checked one by one at their own positions.
  if (picture < ANIMATION_BASE) check_on_screen(c, picture, x, y, node, field);
}

// --- flags -------------------------------------------------------------------

// The required-flag bytes of `node`, at most `room` of them.
std::vector<std::uint8_t> required_flags(const Chapter& c, const toml::node* node, const std::string& field, int room) {
  const auto names = names_in(c, node, field);
  // An absent field gives no names and has no node to point at, so there is nothing to count.
  if (node) check_count(c, *node, field, names.size(), static_cast<std::size_t>(room), "required flags");
  std::vector<std::uint8_t> flags;
  for (const auto& [name, name_node] : names) {
    const int flag = lookup(c, *c.names.flags, name, *name_node, field, "flag");
    // A 0 byte in the record means that nothing is asked, so requiring flag 0 would have no
    // effect.
    if (flag == 0) throw AuthorError(place(c, *name_node, field), "flag 0 cannot be required (0 asks nothing)");
    flags.push_back(byte(flag));
  }
  return flags;
}

// The flag-effect bytes of the "sets" and "clears" of `t`, at most `room` of them.
std::vector<std::uint8_t> flag_effects(const Chapter& c, const toml::table& t, const std::string& path, int room) {
  const std::string sets_field = below(path, "sets");
  const std::string clears_field = below(path, "clears");
  const auto sets = names_in(c, optional_field(t, "sets"), sets_field);
  const auto clears = names_in(c, optional_field(t, "clears"), clears_field);
  // Any error about the total points at the first name given, taken from "sets" if it has one and
  // else from "clears". With neither there is nothing to count.
  const toml::node* first = sets.empty() ? (clears.empty() ? nullptr : clears.front().second) : sets.front().second;
  if (first) {
    // Both lists share the same slots in the record, so their sum is limited: 3 sets and 2 clears
    // need room for 5.
    check_count(c, *first, below(path, "sets and clears"), sets.size() + clears.size(), static_cast<std::size_t>(room),
                "flag effects");
  }
  std::vector<std::uint8_t> effects;
  for (const auto& [name, node] : sets) {
    const int flag = lookup(c, *c.names.flags, name, *node, sets_field, "flag");
    // A flag can have a known name and still lie outside the range the story may set.
    if (flag < 1 || flag > LAST_SETTABLE_FLAG) {
      throw AuthorError(place(c, *node, sets_field), "flag \"" + name + "\" (" + std::to_string(flag) +
                                                         ") cannot be set; the story sets only flags 1-49");
    }
    effects.push_back(byte(flag));
  }
  for (const auto& [name, node] : clears) {
    const int flag = lookup(c, *c.names.flags, name, *node, clears_field, "flag");
    // A clear is stored as the flag number on top of FLAG_CLEAR_BASE, where a set is the bare
    // number. Clears follow all the sets, whatever the order in the story.
    effects.push_back(byte(FLAG_CLEAR_BASE + flag));
  }
  return effects;
}

// --- pictures ------------------------------------------------------------------

// The picture file that `node` names, inside the chapter's folder.
FrameSource load_picture(const Chapter& c, const toml::node& node, const std::string& field) {
  const std::filesystem::path name = string_value(c, node, field);
  const auto outside = [](const std::filesystem::path& part) { return part == ".."; };
  // Any ".." part is refused, even in a path such as art/../door.png that would end up inside the
  // folder. Two dots within a name, as in a..b.png, are no such part and pass.
  if (name.is_absolute() || std::any_of(name.begin(), name.end(), outside)) {
    throw AuthorError(place(c, node, field),
                      "the picture file " + name.string() +
                          " lies outside the chapter folder: name it relative to the folder, without \"..\"");
  }
  const std::filesystem::path file = c.folder / name;
  // Tested here so that the error points at the place in the story that names the file, not just
  // at the missing file.
  if (!std::filesystem::exists(file)) {
    throw AuthorError(place(c, node, field), "no picture file " + file.string());
  }
  return {file.string(), read_picture_png(file, c.names.colours)};
}

// Portraits, pictures and animations share this one map, so a name may be used once among all
// three. The number alone tells them apart: frames lie below ANIMATION_BASE, animations from it
// on.
void add_picture_name(Chapter& c, const std::string& name, int number, const toml::node& node,
                      const std::string& field) {
  if (!valid_name(name)) throw AuthorError(place(c, node, field), "a name is made of a-z, 0-9 and _");
  if (!c.pictures.emplace(name, number).second) {
    throw AuthorError(place(c, node, field), "picture name \"" + name + "\" is used twice");
  }
}

// Runs first, because the portraits take the first frames: person n has portrait frame n. With
// three persons, frames 1 to 3 are gone before any [[picture]] is numbered.
void read_persons(Chapter& c, const toml::table& story) {
  const toml::node* node = optional_field(story, "person");
  if (!node) return;
  const toml::array* persons = node->as_array();
  if (!persons) throw AuthorError(place(c, *node, "person"), "expected [[person]] tables");
  check_count(c, *node, "person", persons->size(), PERSON_COUNT, "persons");
  for (const toml::node& item : *persons) {
    const toml::table* person = item.as_table();
    if (!person) throw AuthorError(place(c, item, "person"), "expected a [[person]] table");
    // The map grows by one with each person, since a repeated name throws, so its size gives the
    // next number.
    const int number = static_cast<int>(c.persons.size()) + 1;
    const std::string path = "person " + std::to_string(number);
    check_fields(*person, {"name", "portrait", "etat"}, c.file, path);
    const std::string name = string_value(c, required_field(c, *person, "name", path), below(path, "name"));
    const std::string named = "person " + name;
    if (!c.persons.emplace(name, number).second) throw AuthorError(place(c, item, named), "person named twice");
    // The person's name becomes the portrait's picture name too. This call also checks its
    // spelling, so no separate test is needed above.
    add_picture_name(c, name, number, item, named);
    const toml::node& portrait = required_field(c, *person, "portrait", named);
    c.story.frames[static_cast<std::size_t>(number - 1)] = load_picture(c, portrait, below(named, "portrait"));
  }
  // read_pictures takes this as the last frame number in use by portraits.
  c.story.persons = static_cast<int>(c.persons.size());
}

// Works in two passes: pictures with a fixed frame go first, then the others fill the lowest free
// numbers in file order. With three persons and one picture fixed at 5, the next two get 4 and 6.
// In a single pass, an unnumbered picture could take a number that a later one asks for.
void read_pictures(Chapter& c, const toml::table& story) {
  const toml::node* node = optional_field(story, "picture");
  if (!node) return;
  const toml::array* pictures = node->as_array();
  if (!pictures) throw AuthorError(place(c, *node, "picture"), "expected [[picture]] tables");
  std::vector<const toml::table*> unpinned;
  for (const toml::node& item : *pictures) {
    const toml::table* picture = item.as_table();
    if (!picture) throw AuthorError(place(c, item, "picture"), "expected a [[picture]] table");
    check_fields(*picture, {"name", "file", "frame"}, c.file, "picture");
    const toml::node* frame = optional_field(*picture, "frame");
    if (!frame) {
      unpinned.push_back(picture);
      continue;
    }
    const std::optional<std::int64_t> n = frame->value_exact<std::int64_t>();
    // Fixed frames start after the portraits: with three persons, 4 is the lowest allowed. The
    // range test also keeps the index below inside the frame list.
    if (!n || *n <= c.story.persons || *n > LAST_FRAME_PICTURE) {
      throw AuthorError(place(c, *frame, "picture, frame"), "a picture's frame is a number after the portraits (" +
                                                                std::to_string(c.story.persons + 1) + "-49)");
    }
    if (c.story.frames[static_cast<std::size_t>(*n - 1)]) {
      throw AuthorError(place(c, *frame, "picture, frame"), "frame " + std::to_string(*n) + " is taken twice");
    }
    const std::string name = string_value(c, required_field(c, *picture, "name", "picture"), "picture, name");
    add_picture_name(c, name, static_cast<int>(*n), item, "picture " + name);
    const toml::node& file = required_field(c, *picture, "file", "picture " + name);
    c.story.frames[static_cast<std::size_t>(*n - 1)] = load_picture(c, file, "picture " + name + ", file");
  }
  // Starts at 1, but the portraits' slots are filled and get skipped. `next` never has to go back,
  // as every slot below it is taken.
  int next = 1;
  for (const toml::table* picture : unpinned) {
    while (next <= LAST_FRAME_PICTURE && c.story.frames[static_cast<std::size_t>(next - 1)]) ++next;
    const std::string name = string_value(c, required_field(c, *picture, "name", "picture"), "picture, name");
    // Reached when the search ran off the end, that is when all frame slots are filled.
    if (next > LAST_FRAME_PICTURE) {
      throw AuthorError(place(c, *picture, "picture " + name), "more than 49 frames with the portraits");
    }
    add_picture_name(c, name, next, *picture, "picture " + name);
    const toml::node& file = required_field(c, *picture, "file", "picture " + name);
    c.story.frames[static_cast<std::size_t>(next - 1)] = load_picture(c, file, "picture " + name + ", file");
  }
}

// Needs the portraits and pictures numbered and loaded, since each frame is looked up by name and
// its size is checked against the screen.
void read_animations(Chapter& c, const toml::table& story) {
  const toml::node* node = optional_field(story, "animation");
  if (!node) return;
  const toml::array* animations = node->as_array();
  if (!animations) throw AuthorError(place(c, *node, "animation"), "expected [[animation]] tables");
  check_count(c, *node, "animation", animations->size(), ANIMATION_COUNT, "animations");
  int index = 0;
  for (const toml::node& item : *animations) {
    const toml::table* animation = item.as_table();
    if (!animation) throw AuthorError(place(c, item, "animation"), "expected an [[animation]] table");
    check_fields(*animation, {"name", "frames"}, c.file, "animation");
    const std::string name = string_value(c, required_field(c, *animation, "name", "animation"), "animation, name");
    const std::string path = "animation " + name;
    // Registered before the frames are read, so an animation that names itself is found and then
    // refused as not being a single picture.
    add_picture_name(c, name, ANIMATION_BASE + index, item, path);
    const toml::node& frames_node = required_field(c, *animation, "frames", path);
    const toml::array* frames = frames_node.as_array();
    const std::string field = below(path, "frames");
    if (!frames || frames->empty()) throw AuthorError(place(c, frames_node, field), "expected a list of frames");
    check_count(c, frames_node, field, frames->size(), ANIMATION_MAX_FRAMES, "frames");
    const AnimationWriter record = tables_of(c).animation(index);
    // Frames are counted in a byte; check_count has limited the number just above.
    record.set_frame_count(byte(static_cast<int>(frames->size())));
    for (std::size_t i = 0; i < frames->size(); ++i) {
      const toml::node& frame_node = *frames->get(i);
      const toml::table* frame = frame_node.as_table();
      if (!frame) throw AuthorError(place(c, frame_node, field), "a frame is { picture = \"name\", at = [x, y] }");
      check_fields(*frame, {"picture", "at"}, c.file, field);
      const toml::node& picture_node = required_field(c, *frame, "picture", field);
      const int picture = lookup(c, c.pictures, string_value(c, picture_node, field), picture_node, field, "picture");
      // Animations cannot be nested: a frame must refer to a portrait or a picture.
      if (picture >= ANIMATION_BASE)
        throw AuthorError(place(c, picture_node, field), "an animation's frame must be a single picture");
      const auto [x, y] = point(c, optional_field(*frame, "at"), field);
      // The size test is made here for each frame, so users of the animation need no position
      // check of their own.
      check_on_screen(c, picture, x, y, frame_node, field);
      record.set_frame(static_cast<int>(i), byte(picture), x, y);
    }
    ++index;
  }
  // Counts the animations read; it stays at its initial value when the story has none.
  c.story.animations = index;
}

// --- etats ---------------------------------------------------------------------

const toml::array* etats_of(const Chapter& c, const toml::table& person, const std::string& path) {
  // Called once to number the etats and again to read them. The numbering pass throws for a
  // missing or empty list, so the second call gets a list that has passed.
  const toml::node& node = required_field(c, person, "etat", path);
  const toml::array* etats = node.as_array();
  if (!etats || etats->empty())
    throw AuthorError(place(c, node, below(path, "etat")), "a person needs at least one [[person.etat]]");
  return etats;
}

// Numbers every etat: each person's etats follow one another, the person's
// step s running its etat s.
void place_etats(Chapter& c, const toml::array& persons) {
  // Runs on across persons without gaps. If the first person has 3 etats and the second 2, their
  // first etats are 0 and 3, and the second person's step 2 is etat 4.
  int index = 0;
  for (const toml::node& item : persons) {
    // The dereferences here rely on read_persons, which has refused anything that is not a table
    // with a name.
    const toml::table& person = *item.as_table();
    const std::string name = *person["name"].value<std::string>();
    const int number = c.persons.at(name);
    // Persons come in the order in which they were numbered, so this entry lands at position
    // number - 1.
    c.first_etat.push_back(index);
    const toml::array* etats = etats_of(c, person, "person " + name);
    // Steps after LAST_TALK_STEP are not available for talk: step 99 ends the chapter.
    check_count(c, *etats, "person " + name + ", etat", etats->size(), LAST_TALK_STEP, "etats for one person");
    int step = 1;
    for (const toml::node& etat_node : *etats) {
      const toml::table* etat = etat_node.as_table();
      if (!etat) throw AuthorError(place(c, etat_node, "etat"), "expected a [[person.etat]] table");
      const std::string path = "person " + name + ", etat " + std::to_string(step);
      const toml::node& name_node = required_field(c, *etat, "name", path);
      const std::string etat_name = string_value(c, name_node, below(path, "name"));
      if (!valid_name(etat_name)) throw AuthorError(place(c, name_node, path), "a name is made of a-z, 0-9 and _");
      // Checked for each etat, as the limit holds for the whole chapter and the total is not known
      // beforehand.
      if (index >= ETAT_COUNT) {
        throw AuthorError(place(c, name_node, "etat " + etat_name), "more than " + std::to_string(ETAT_COUNT) +
                                                                        " etats in the chapter; the limit is " +
                                                                        std::to_string(ETAT_COUNT));
      }
      // Etat names are unique across all persons, because an outcome gives only the etat's name
      // and the person is derived from it.
      if (!c.etats.emplace(etat_name, EtatPlace{index, number, step}).second) {
        throw AuthorError(place(c, name_node, "etat " + etat_name), "etat named twice");
      }
      ++index;
      ++step;
    }
  }
  // The total must be final before outcomes are read; the check on ending a chapter compares
  // against it.
  c.story.etats = index;
}

int text_number(const Chapter& c, const toml::node& node, const std::string& field) {
  return lookup(c, *c.names.texts, string_value(c, node, field), node, field, "text");
}

// The (person, step) pairs of an outcome, at most four: an etat's name moves
// the person whose etat it is to it; "person:silent" sets that person's step
// to 0 and "person:end_chapter" to 99.
std::vector<std::pair<std::uint8_t, std::uint8_t>> outcome(const Chapter& c, const toml::node* node,
                                                           const std::string& field, int owner) {
  const auto items = names_in(c, node, field);
  // Each name moves one person, so the number of names is the number of pairs to store.
  if (node) check_count(c, *node, field, items.size(), CHOICE_OUTCOME_PAIRS, "persons moved");
  std::vector<std::pair<std::uint8_t, std::uint8_t>> pairs;
  for (const auto& [item, item_node] : items) {
    int person = 0;
    int step = 0;
    // Etat names cannot contain a colon, since valid_name refused it, so a colon always marks the
    // form with a person.
    const std::size_t colon = item.find(':');
    if (colon == std::string::npos) {
      const auto found = c.etats.find(item);
      if (found == c.etats.end()) {
        throw AuthorError(place(c, *item_node, field),
                          "unknown etat \"" + item + "\"" + did_you_mean_key(item, c.etats));
      }
      // Naming the etat is enough: if it is the second one of person 3, the pair is (3, 2).
      person = found->second.person;
      step = found->second.step;
    } else {
      person = lookup(c, c.persons, item.substr(0, colon), *item_node, field, "person");
      const std::string what = item.substr(colon + 1);
      if (what == "silent") {
        step = 0;
      } else if (what == "end_chapter") {
        step = STEP_CHAPTER_END;
      } else {
        throw AuthorError(place(c, *item_node, field),
                          "\"" + item + "\": after the person comes silent or end_chapter");
      }
    }
    // A talk goes on while the current person has a step: ending the chapter
    // through the person who is talking runs that person's etat first + 98 next.
    const int next = c.first_etat[static_cast<std::size_t>(person - 1)] + LAST_TALK_STEP;
    // Step s runs etat first + s - 1, so step 99 leads to first + 98. With first etat 0 that is
    // etat 98, which exists once the chapter has 99 etats, and the outcome is refused. If the
    // index lies past the last etat, or another person ends the chapter, it is accepted.
    if (step == STEP_CHAPTER_END && person == owner && next < c.story.etats) {
      throw AuthorError(place(c, *item_node, field),
                        "ending the chapter through the person who is talking would next run etat " +
                            std::to_string(next) +
                            "; end it through another person, or place this person's etats last");
    }
    pairs.emplace_back(byte(person), byte(step));
  }
  return pairs;
}

void read_outcome(const Chapter& c, const toml::table& choice, const std::string& path, const char* key, int owner,
                  const EtatWriter& record, bool met, int index) {
  // An absent key gives no pairs, and the record keeps the zeros it started with.
  const auto pairs = outcome(c, optional_field(choice, key), below(path, key), owner);
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    record.set_outcome(met, index, static_cast<int>(k), pairs[k].first, pairs[k].second);
  }
}

// Fills one choice of an etat's record. `owner` is the person whose etat it is, passed on to check
// outcomes that end the chapter. Fields left out stay 0 in the record.
void read_choice(Chapter& c, const toml::table& choice, const std::string& path, int owner, const EtatWriter& record,
                 int index) {
  // A misspelt key is an error here; otherwise it would look like a field left out.
  check_fields(choice, {"text", "requires", "goto", "otherwise", "sets", "clears"}, c.file, path);
  if (const toml::node* text = optional_field(choice, "text")) {
    record.set_choice_text(index, byte(text_number(c, *text, below(path, "text"))));
  }
  const auto conditions =
      required_flags(c, optional_field(choice, "requires"), below(path, "requires"), CHOICE_CONDITIONS);
  for (std::size_t i = 0; i < conditions.size(); ++i)
    record.set_choice_condition(index, static_cast<int>(i), conditions[i]);
  // "goto" fills the outcome used when the conditions are met, "otherwise" the one used when they
  // are not.
  read_outcome(c, choice, path, "goto", owner, record, true, index);
  read_outcome(c, choice, path, "otherwise", owner, record, false, index);
  const auto effects = flag_effects(c, choice, path, CHOICE_EFFECTS);
  for (std::size_t i = 0; i < effects.size(); ++i) record.set_choice_effect(index, static_cast<int>(i), effects[i]);
}

// The text and picture of one side of an etat, and where the picture goes.
void read_shown(Chapter& c, const toml::table& etat, const std::string& path, const char* text_key,
                const char* picture_key, const char* at_key, const EtatWriter& record, EtatSide side) {
  // Called twice for an etat, with other keys and another side of the record; the texts and
  // pictures of the two sides are independent.
  if (const toml::node* text = optional_field(etat, text_key)) {
    record.set_text(side, byte(text_number(c, *text, below(path, text_key))));
  }
  const toml::node* at = optional_field(etat, at_key);
  const auto [x, y] = point(c, at, below(path, at_key));
  if (const toml::node* picture_node = optional_field(etat, picture_key)) {
    const std::string field = below(path, picture_key);
    const int picture = lookup(c, c.pictures, string_value(c, *picture_node, field), *picture_node, field, "picture");
    // Only a position actually written is refused; without one, x and y are 0 and go unused by the
    // check.
    if (picture >= ANIMATION_BASE && at) {
      throw AuthorError(place(c, *at, below(path, at_key)),
                        "an animation carries its own positions; leave out " + std::string(at_key));
    }
    // Uses the position from the story, or (0, 0) when none is given, so a picture without a
    // position must fit from the corner.
    check_picture_placement(c, picture, x, y, *picture_node, field);
    record.set_picture(side, byte(picture));
  }
  // Written even without a picture, in which case the position given is still stored.
  record.set_position(side, x, y);
}

void read_etat(Chapter& c, const toml::table& etat);

// Each etat apart, so that the mistakes of all of them are reported.
void read_etats(Chapter& c, const toml::array& persons) {
  for (const toml::node& item : persons) {
    const toml::table& person = *item.as_table();
    const std::string person_name = *person["name"].value<std::string>();
    for (const toml::node& etat_node : *etats_of(c, person, "person " + person_name)) {
      // An etat that fails may leave its record half filled. That does no harm, as the gathered
      // mistakes are thrown before the story is returned.
      c.mistakes.attempt([&] { read_etat(c, *etat_node.as_table()); });
    }
  }
}

// Fills the record reserved by place_etats, which has already checked that this is a table with a
// valid, unique name. The lookups of name and place below depend on that.
void read_etat(Chapter& c, const toml::table& etat) {
  const std::string name = *etat["name"].value<std::string>();
  const EtatPlace where = c.etats.at(name);
  const std::string path = "etat " + name;
  const EtatWriter record = tables_of(c).etat(where.index);
  check_fields(etat,
               {"name", "requires", "text", "picture", "at", "blocked_text", "blocked_picture", "blocked_at", "sets",
                "clears", "choice"},
               c.file, path);
  const auto required =
      required_flags(c, optional_field(etat, "requires"), below(path, "requires"), ETAT_REQUIRED_FLAGS);
  // Flags go into consecutive slots from 0; the remaining slots keep 0, which asks nothing.
  for (std::size_t i = 0; i < required.size(); ++i) record.set_required_flag(static_cast<int>(i), required[i]);
  read_shown(c, etat, path, "text", "picture", "at", record, EtatSide::Open);
  read_shown(c, etat, path, "blocked_text", "blocked_picture", "blocked_at", record, EtatSide::Blocked);
  const auto effects = flag_effects(c, etat, path, ETAT_ENTRY_EFFECTS);
  for (std::size_t i = 0; i < effects.size(); ++i) record.set_entry_effect(static_cast<int>(i), effects[i]);
  const toml::node* choices_node = optional_field(etat, "choice");
  // An etat may have no choices at all; its choice slots then stay 0.
  if (!choices_node) return;
  const toml::array* choices = choices_node->as_array();
  const std::string field = below(path, "choice");
  if (!choices) throw AuthorError(place(c, *choices_node, field), "expected [[person.etat.choice]] tables");
  // Tested before the loop, since each choice writes to the slot with its own index.
  check_count(c, *choices_node, field, choices->size(), ETAT_CHOICES, "choices");
  for (std::size_t i = 0; i < choices->size(); ++i) {
    const toml::table* choice = choices->get(i)->as_table();
    const std::string choice_path = below(path, "choice " + std::to_string(i + 1));
    if (!choice) throw AuthorError(place(c, *choices->get(i), choice_path), "expected a [[person.etat.choice]] table");
    // With several choices the player has to tell them apart, so each needs a text.
    if (!choice->get("text") && choices->size() > 1) {
      throw AuthorError(place(c, *choice, below(choice_path, "text")),
                        "missing; only an etat's single choice may go without text (it then applies at once)");
    }
    read_choice(c, *choice, choice_path, where.person, record, static_cast<int>(i));
  }
}

// --- zones ---------------------------------------------------------------------

// The zone's rectangle, written to its record; the pointer must be able to reach it.
void read_area(const Chapter& c, const toml::table& zone, const std::string& path, const ZoneWriter& record) {
  const toml::node& area_node = required_field(c, zone, "area", path);
  const toml::array* area = area_node.as_array();
  const std::string area_field = below(path, "area");
  if (!area || area->size() != 4)
    throw AuthorError(place(c, area_node, area_field), "expected [left, top, right, bottom]");
  // Filled in the order left, top, right, bottom and unpacked in the same order below.
  std::array<int, 4> edges{};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::optional<std::int64_t> v = area->get(i)->value_exact<std::int64_t>();
    // A fraction such as 10.5 gives no value and is refused with the same message as a number
    // outside 16 bits.
    if (!v || *v < INT16_MIN || *v > INT16_MAX)
      throw AuthorError(place(c, area_node, area_field), "expected whole numbers");
    edges[i] = static_cast<int>(*v);
  }
  const auto [left, top, right, bottom] = edges;
  // Equal edges are allowed: the edges belong to the area, so it is then one pixel wide or high.
  if (left > right || top > bottom) {
    throw AuthorError(place(c, area_node, area_field), "left must not pass right, nor top bottom");
  }
  // The hot spot moves in steps of 8, so a narrow area can fall between two stops: columns 1 and 2
  // are at x = 11 and x = 19, and an area from 12 to 18 is never entered.
  if (!pointer_reaches(left, top, right, bottom)) {
    throw AuthorError(place(c, area_node, area_field),
                      "the pointer never reaches this area: its hot spot is at x = 8 x column + 3 (columns 1-38) "
                      "and y = 8 x row + 5 (rows 1-23)");
  }
  record.set_area(left, top, right, bottom);
}

// Zones 1-6: the engine's own actions, an area and nothing more.
void read_action_zone(const Chapter& c, const toml::table& zone, const std::string& path, const ZoneWriter& record) {
  // Any other field is refused, because these zones have nowhere to use it.
  check_fields(zone, {"area"}, c.file, path);
  read_area(c, zone, path, record);
}

// The meeting zone: the persons it introduces.
void read_meet_zone(const Chapter& c, const toml::table& zone, const std::string& path, const ZoneWriter& record) {
  check_fields(zone, {"area", "persons"}, c.file, path);
  read_area(c, zone, path, record);
  const std::string field = below(path, "persons");
  // "persons" may be missing or be a single name; either way a list comes back, empty in the first
  // case.
  const auto persons = names_in(c, zone.get("persons"), field);
  check_count(c, zone, field, persons.size(), ZONE_VALUES, "persons");
  // The persons are stored by number in the order given; unused values stay 0.
  for (std::size_t i = 0; i < persons.size(); ++i) {
    record.set_value(static_cast<int>(i),
                     byte(lookup(c, c.persons, persons[i].first, *persons[i].second, field, "person")));
  }
}

// A picture zone: the picture it shows in the panel, or in the last chapter its text.
void read_picture_zone(const Chapter& c, const toml::table& zone, const std::string& path, const ZoneWriter& record) {
  // The same value slot holds a text number in the last chapter and a picture number in all
  // others, so each case accepts only its own field.
  if (c.names.chapter == LAST_CHAPTER) {
    check_fields(zone, {"area", "text"}, c.file, path);
    read_area(c, zone, path, record);
    record.set_value(0, byte(text_number(c, required_field(c, zone, "text", path), below(path, "text"))));
    return;
  }
  check_fields(zone, {"area", "picture"}, c.file, path);
  read_area(c, zone, path, record);
  const toml::node& picture_node = required_field(c, zone, "picture", path);
  const std::string field = below(path, "picture");
  const int picture = lookup(c, c.pictures, string_value(c, picture_node, field), picture_node, field, "picture");
  // The zone has no position of its own: the picture appears where the portraits do, so it is
  // tested there.
  check_picture_placement(c, picture, PORTRAIT_X, PORTRAIT_Y, picture_node, field);
  record.set_value(0, byte(picture));
}

// Needs the persons and pictures numbered, but not the etats, which no zone refers to.
void read_zones(Chapter& c, const toml::table& story) {
  const toml::node* node = optional_field(story, "zones");
  if (!node) return;
  const toml::table* zones = node->as_table();
  if (!zones) throw AuthorError(place(c, *node, "zones"), "expected a [zones] table");
  // An unknown zone name stops the compilation at once, unlike mistakes inside a zone.
  check_fields(*zones, std::vector<std::string_view>(ZONE_ROLE_NAMES.begin(), ZONE_ROLE_NAMES.end()), c.file, "zones");
  // Goes by zone number, so mistakes are gathered in that order and not in the order of the story
  // file.
  for (int z = 1; z <= LAST_PICTURE_ZONE; ++z) {
    const std::string role(zone_role_name(z));
    const toml::node* zone_node = zones->get(role);
    // A zone the story leaves out keeps a record of zeros.
    if (!zone_node) continue;
    const std::string path = "zones, " + role;
    const toml::table* zone = zone_node->as_table();
    if (!zone) throw AuthorError(place(c, *zone_node, path), "a zone is { area = [left, top, right, bottom], ... }");
    const ZoneWriter record = tables_of(c).zone(z);
    c.mistakes.attempt([&] {
      if (z == ZONE_MEET) {
        // ZONE_MEET is singled out first; of the others, the number alone decides between picture
        // and action zones.
        read_meet_zone(c, *zone, path, record);
      } else if (z >= FIRST_PICTURE_ZONE) {
        read_picture_zone(c, *zone, path, record);
      } else {
        read_action_zone(c, *zone, path, record);
      }
    });
  }
}

}  // namespace

// Runs the steps in the order their lookups need; moving one ahead of another would leave names
// unknown or frames empty. Nothing is returned unless every step has succeeded.
ChapterStory compile_chapter_story(const std::filesystem::path& story_file, const ChapterNames& names) {
  Chapter c;
  c.file = story_file.string();
  c.folder = story_file.parent_path();
  c.names = names;
  // All zeros, because the readers write only what the story gives and rely on 0 for everything
  // left out.
  c.story.tables.assign(STORY_TABLES_BYTES, 0);
  // One empty slot for each frame number; a filled slot marks the number as taken.
  c.story.frames.resize(LAST_FRAME_PICTURE);
  const toml::table story = parse_toml_file(c.file);
  check_fields(story, {"person", "picture", "animation", "zones"}, c.file, "");
  read_persons(c, story);
  read_pictures(c, story);
  read_animations(c, story);
  for (const auto& [name, number] : c.persons) {
    // The portrait's own node is no longer at hand, so the error points at the list of persons and
    // names the person. The list exists, as the loop has no rounds without persons.
    check_on_screen(c, number, PORTRAIT_X, PORTRAIT_Y, *story.get("person"), "person " + name + ", portrait");
  }
  // Null when the story has no persons; there are then no etats to place or read.
  if (const toml::array* persons = story["person"].as_array()) {
    // Must finish for all persons before read_etats, because outcomes may lead to any etat of the
    // chapter.
    place_etats(c, *persons);
    for (std::size_t p = 0; p < c.first_etat.size(); ++p) {
      // The list counts from 0 and person records from 1, hence the + 1.
      tables_of(c).person(static_cast<int>(p) + 1).set_first_etat(byte(c.first_etat[p]));
    }
    read_etats(c, *persons);
  }
  read_zones(c, story);
  // Throws the mistakes gathered from etats and zones together, before the result is completed.
  c.mistakes.throw_if_any();
  c.story.person_numbers = c.persons;
  for (const auto& [name, where] : c.etats) c.story.etat_indexes[name] = where.index;
  for (const auto& [name, number] : c.pictures) {
    // Animations get their record index back, from 0: the number ANIMATION_BASE + 2 gives record
    // 2. Portraits and pictures are left out of this map.
    if (number >= ANIMATION_BASE) c.story.animation_records[name] = number - ANIMATION_BASE;
  }
  // A member of a local object is not moved by itself on return, so without the move the tables
  // and images would be copied.
  return std::move(c.story);
}

}  // namespace vorn2::authoring
