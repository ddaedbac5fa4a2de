#include "save/saved_game_rule.h"

#include <string>

#include "core/little_endian.h"
#include "core/save_state.h"
#include "core/story_tables.h"
#include "core/text_state.h"

namespace vorn2 {

namespace {

constexpr int LAST_PICTURE_OFFSET = 0;
constexpr int LAST_TEXT_OFFSET = 6;
constexpr int FLAGS_OFFSET = 8;
constexpr int CURRENT_PERSON_OFFSET = SAVED_CHAPTER_OFFSET + 2;

std::string outside(const std::string& what, int value, int first, int last) {
  return what + " is " + std::to_string(value) + ", outside " + std::to_string(first) + ".." + std::to_string(last);
}

std::optional<std::string> person_fault(PersonRecord p, int n) {
  const std::string who = "person " + std::to_string(n);
  if (p.first_etat() >= ETAT_COUNT) return outside(who + "'s first etat", p.first_etat(), 0, ETAT_COUNT - 1);
  if (p.met() > 1) return outside(who + "'s met", p.met(), 0, 1);
  if (p.step() > STEP_CHAPTER_END) return outside(who + "'s step", p.step(), 0, STEP_CHAPTER_END);
  return std::nullopt;
}

}  // namespace

// A flag is set or cleared by the story, so 0 or 1; the chapter names its
// files by its digit; a picture or text number is one the engine shows (0
// for none); a person's etat lies in the table, its step is a talk position
// or the chapter's end. The positions of the last picture are the story's
// own words and any value is drawn clipped, so they are not tested.
std::optional<std::string> check_saved_game(std::span<const std::uint8_t> file) {
  // A longer file is read no further than one byte past a saved game.
  if (file.size() > static_cast<std::size_t>(SAVED_GAME_BYTES)) {
    return "longer than a saved game's " + std::to_string(SAVED_GAME_BYTES) + " bytes";
  }
  if (file.size() < static_cast<std::size_t>(SAVED_GAME_BYTES)) {
    return std::to_string(file.size()) + " bytes, where a saved game has " + std::to_string(SAVED_GAME_BYTES);
  }
  const std::uint8_t* b = file.data();
  const int picture = read_le16(b + LAST_PICTURE_OFFSET);
  if (picture < 0 || picture > LAST_PICTURE_NUMBER) return outside("the picture", picture, 0, LAST_PICTURE_NUMBER);
  const int text = read_le16(b + LAST_TEXT_OFFSET);
  if (text < 0 || text > CHAPTER_TEXTS) return outside("the text", text, 0, CHAPTER_TEXTS);
  for (int f = 0; f < FLAG_COUNT; ++f) {
    if (b[FLAGS_OFFSET + f] > 1) return outside("flag " + std::to_string(f), b[FLAGS_OFFSET + f], 0, 1);
  }
  if (b[SAVED_PERSONS_MET_OFFSET] > 1) return outside("persons met", b[SAVED_PERSONS_MET_OFFSET], 0, 1);
  const int chapter = read_le16(b + SAVED_CHAPTER_OFFSET);
  if (chapter < 0 || chapter > LAST_CHAPTER) return outside("the chapter", chapter, 0, LAST_CHAPTER);
  if (b[CURRENT_PERSON_OFFSET] > PERSON_COUNT) {
    return outside("the current person", b[CURRENT_PERSON_OFFSET], 0, PERSON_COUNT);
  }
  for (int n = 1; n <= PERSON_COUNT; ++n) {
    if (auto fault = person_fault(person_in(b + SAVED_PERSON_TABLE_OFFSET, n), n)) return fault;
  }
  return std::nullopt;
}

}  // namespace vorn2
