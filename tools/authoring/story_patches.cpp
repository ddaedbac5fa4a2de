#include "story_patches.h"

#include <algorithm>

#include "author_error.h"

namespace vorn2::authoring {

namespace {

constexpr int PERSON_SIZE = 4;
constexpr int ANIMATION_SIZE = 28;
constexpr int ZONE_SIZE = 14;
constexpr int ETAT_SIZE = 108;

struct Record {
  int start = -1;
  int size = 0;
};

int number_of(const std::map<std::string, int>& names, const std::string& name) {
  const auto found = names.find(name);
  return found == names.end() ? -1 : found->second;
}

Record record_of(const ChapterStory& story, const StoryPatch& patch) {
  if (patch.kind == "etat") {
    const int index = number_of(story.etat_indexes, patch.record);
    return {index < 0 ? -1 : ETAT_TABLE_OFFSET + index * ETAT_SIZE, ETAT_SIZE};
  }
  if (patch.kind == "person") {
    const int number = number_of(story.person_numbers, patch.record);
    return {number < 0 ? -1 : PERSON_TABLE_OFFSET + (number - 1) * PERSON_SIZE, PERSON_SIZE};
  }
  if (patch.kind == "animation") {
    const int index = number_of(story.animation_records, patch.record);
    return {index < 0 ? -1 : ANIMATION_TABLE_OFFSET + index * ANIMATION_SIZE, ANIMATION_SIZE};
  }
  const auto role = std::find(ZONE_ROLE_NAMES.begin(), ZONE_ROLE_NAMES.end(), patch.record);
  if (role == ZONE_ROLE_NAMES.end()) return {};
  return {ZONE_TABLE_OFFSET + static_cast<int>(role - ZONE_ROLE_NAMES.begin()) * ZONE_SIZE, ZONE_SIZE};
}

}  // namespace

const std::vector<std::string> ZONE_ROLE_NAMES{
    "previous_choice", "next_choice", "previous_person", "next_person", "talk",     "confirm", "meet",
    "picture_1",       "picture_2",   "picture_3",       "picture_4",   "picture_5"};

void apply_story_patches(ChapterStory& story, const std::vector<StoryPatch>& patches, const std::string& file) {
  for (const StoryPatch& patch : patches) {
    const Place place{file, 0, "story, " + patch.kind + " " + patch.record};
    const Record record = record_of(story, patch);
    if (record.start < 0) throw AuthorError(place, "story.toml has no such " + patch.kind);
    if (patch.offset >= record.size) {
      throw AuthorError(place, "offset " + std::to_string(patch.offset) + " lies past the record's " +
                                   std::to_string(record.size) + " bytes");
    }
    story.tables[static_cast<std::size_t>(record.start + patch.offset)] = patch.value;
  }
}

}  // namespace vorn2::authoring
