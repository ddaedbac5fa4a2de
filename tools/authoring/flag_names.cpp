/*
 * Builds the map from flag names to flag numbers and reads the game's title. The engine's names go
 * into the map first, and the names listed in the game file are then numbered upwards after them.
 * Both readers parse the game file afresh and share no state.
 */
#include "flag_names.h"

#include "author_error.h"
#include "core/zone_roles.h"
#include "text_file.h"
#include "toml_place.h"

namespace vorn2::authoring {

std::map<std::string, int> engine_flag_names() {
  std::map<std::string, int> names{{"meet_used", MEET_USED_FLAG}};
  for (int n = 1; n <= 9; ++n) names["turn_" + std::to_string(n)] = n;
  // Picture names count from 1 while zones do not: zone 8 gives picture_1 and zone 12 gives
  // picture_5.
  for (int zone = FIRST_PICTURE_ZONE; zone <= LAST_PICTURE_ZONE; ++zone) {
    const std::string picture = "picture_" + std::to_string(zone - FIRST_PICTURE_ZONE + 1);
    names[picture + "_open"] = picture_zone_open_flag(zone);
    names[picture + "_chosen"] = picture_zone_chosen_flag(zone);
  }
  return names;
}

std::map<std::string, int> game_flag_names(const std::filesystem::path& game_file) {
  const std::string file = game_file.string();
  const toml::table game = parse_toml_file(file);
  check_fields(game, {"flags", "title"}, file, "");
  std::map<std::string, int> names = engine_flag_names();
  const toml::node* flags = game.get("flags");
  if (!flags) return names;
  const toml::array* list = flags->as_array();
  if (!list) throw AuthorError(place_of(file, *flags, "flags"), "expected a list of flag names");
  const int room = LAST_SETTABLE_FLAG - FIRST_STORY_FLAG + 1;
  int next = FIRST_STORY_FLAG;
  for (const toml::node& node : *list) {
    const std::optional<std::string> name = node.value<std::string>();
    const Place place = place_of(file, node, "flags");
    if (!name || !valid_name(*name)) throw AuthorError(place, "a flag name is a string of a-z, 0-9 and _");
    // The map already holds the engine's names, so this one lookup catches a clash with them as
    // well as a repeat.
    if (names.contains(*name)) throw AuthorError(place, "flag \"" + *name + "\" is named twice or is an engine flag");
    // Tested before a number is given out, so a full list still passes: the 30th name takes flag
    // 49 and a 31st throws.
    if (next > LAST_SETTABLE_FLAG) {
      throw AuthorError(place, std::to_string(list->size()) +
                                   " story flags; the story can set only flags 20-49, room for " +
                                   std::to_string(room));
    }
    names[*name] = next++;
  }
  return names;
}

std::optional<std::string> game_title(const std::filesystem::path& game_file) {
  const std::string file = game_file.string();
  const toml::table game = parse_toml_file(file);
  const toml::node* title = game.get("title");
  // A game without a title is allowed, but a title that is present must be a non-empty string
  // without a newline.
  if (!title) return std::nullopt;
  const std::optional<std::string> text = title->value<std::string>();
  if (!text || text->empty() || text->find('\n') != std::string::npos) {
    throw AuthorError(place_of(file, *title, "title"), "the title is one line of text");
  }
  return text;
}

}  // namespace vorn2::authoring
