/*
 * Builds names by joining a fixed prefix to a number, except where the engine or a person already
 * supplies one.
 */
#include "generated_names.h"

#include "authoring/flag_names.h"
#include "core/story_tables.h"

namespace vorn2::studio {

std::string person_name(int number) { return "person_" + std::to_string(number); }
std::string etat_name(int index) { return "etat_" + std::to_string(index); }
std::string text_name(int number) { return "text_" + std::to_string(number); }

// A low number that the engine's table does not list falls through to the numbered form.
std::string flag_name(int number) {
  if (number < authoring::FIRST_STORY_FLAG) {
    for (const auto& [name, n] : authoring::engine_flag_names()) {
      if (n == number) return name;
    }
  }
  return "flag_" + std::to_string(number);
}

// With 4 persons, frame 3 is person_3 and frame 5 is frame_5.
std::string frame_name(int number, int persons) {
  return number <= persons ? person_name(number) : "frame_" + std::to_string(number);
}

std::string animation_name(int record) { return "animation_" + std::to_string(ANIMATION_BASE + record); }

}  // namespace vorn2::studio
