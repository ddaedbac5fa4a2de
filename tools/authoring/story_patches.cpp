/*
 * Overwrites single bytes of a story that is already compiled. Each patch's kind and record name
 * lead to a span over one record inside story.tables, and the patch's value is stored there at its
 * offset. Etats, persons and animations are found through the name maps in ChapterStory, so those
 * must be filled first; zones are found by their fixed role names.
 */
#include "story_patches.h"

#include <algorithm>
#include <span>

#include "author_error.h"
#include "core/story_tables.h"
#include "core/zone_roles.h"

namespace vorn2::authoring {

namespace {

// -1 can stand for a missing name because the numbers in these maps start at 0 or 1.
int number_of(const std::map<std::string, int>& names, const std::string& name) {
  const auto found = names.find(name);
  return found == names.end() ? -1 : found->second;
}

template <typename View>
std::span<std::uint8_t> bytes_of(View record) {
  return {record.bytes, static_cast<std::size_t>(View::SIZE)};
}

// The bytes of the record a patch names; empty when the story has no such record.
std::span<std::uint8_t> record_of(ChapterStory& story, const StoryPatch& patch) {
  const StoryTablesWriter tables{story.tables.data()};
  if (patch.kind == "etat") {
    const int index = number_of(story.etat_indexes, patch.record);
    return index < 0 ? std::span<std::uint8_t>{} : bytes_of(tables.etat(index));
  }
  if (patch.kind == "person") {
    const int number = number_of(story.person_numbers, patch.record);
    return number < 0 ? std::span<std::uint8_t>{} : bytes_of(tables.person(number));
  }
  if (patch.kind == "animation") {
    const int index = number_of(story.animation_records, patch.record);
    return index < 0 ? std::span<std::uint8_t>{} : bytes_of(tables.animation(index));
  }
  // Every kind but the three above is looked up as a zone role. Zones count from 1, so the first
  // role name gives zone 1.
  const auto role = std::find(ZONE_ROLE_NAMES.begin(), ZONE_ROLE_NAMES.end(), patch.record);
  if (role == ZONE_ROLE_NAMES.end()) return {};
  return bytes_of(tables.zone(static_cast<int>(role - ZONE_ROLE_NAMES.begin()) + 1));
}

}  // namespace

// Patches are written in list order, so the later of two at the same byte wins. When one throws,
// those before it stay written.
void apply_story_patches(ChapterStory& story, const std::vector<StoryPatch>& patches, const std::string& file) {
  for (const StoryPatch& patch : patches) {
    const Place place{file, 0, "story, " + patch.kind + " " + patch.record};
    const std::span<std::uint8_t> record = record_of(story, patch);
    if (record.empty()) throw AuthorError(place, "story.toml has no such " + patch.kind);
    if (patch.offset >= static_cast<int>(record.size())) {
      throw AuthorError(place, "offset " + std::to_string(patch.offset) + " lies past the record's " +
                                   std::to_string(record.size()) + " bytes");
    }
    record[static_cast<std::size_t>(patch.offset)] = patch.value;
  }
}

}  // namespace vorn2::authoring
