/*
 * Maps locale names and stored codes to a Language and back to text. A locale always yields a
 * language, French when in doubt, while a code must match exactly or yields nothing.
 */
#include "frontend/common/language.h"

#include <cctype>

namespace vorn2 {

Language language_of_locale(std::string_view locale) {
  // "en", "EN_GB" and "en-US" count as English; a letter in third place, as in "eng", does not.
  const bool english = locale.size() >= 2 && (locale[0] == 'e' || locale[0] == 'E') &&
                       (locale[1] == 'n' || locale[1] == 'N') && (locale.size() == 2 || !std::isalpha(locale[2]));
  return english ? Language::English : Language::French;
}

std::string language_code(Language language) { return language == Language::English ? "en" : "fr"; }

std::optional<Language> language_of_code(std::string_view code) {
  if (code == "fr") return Language::French;
  if (code == "en") return Language::English;
  return std::nullopt;
}

std::string language_name(Language language) { return language == Language::English ? "English" : "Français"; }

}  // namespace vorn2
