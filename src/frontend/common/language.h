#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vorn2 {

// The language of everything a host writes around the game: French, the
// game's own, unless the player's locale or choice says English.
enum class Language { French, English };

// The language a locale name (LANG, LC_ALL, LC_MESSAGES or navigator.language)
// asks for: English for "en..." names, French otherwise.
Language language_of_locale(std::string_view locale);

// "fr" or "en", as the settings, the remembered state and the page store it.
std::string language_code(Language language);
std::optional<Language> language_of_code(std::string_view code);

// The language's own name, for the options menu.
std::string language_name(Language language);

// The text for `language` of a pair of texts, French first.
inline const char* in(Language language, const char* french, const char* english) {
  return language == Language::English ? english : french;
}

}  // namespace vorn2
