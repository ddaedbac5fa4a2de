#include "frontend/launcher/settings.h"

#include <toml++/toml.h>

#include <cstdlib>
#include <vector>

namespace vorn2 {

namespace {

// The settings and the options that take them.
struct Setting {
  const char* key;
  const char* option;
  bool flag;
};
constexpr Setting SETTINGS[] = {
    {"display", "--display", false},
    {"scale", "--scale", false},
    {"fullscreen", "--fullscreen", true},
    {"phosphor", "--phosphor", false},
    {"volume", "--volume", false},
    {"mute", "--mute", true},
    {"pause_when_minimised", "--pause-when-minimised", true},
    {"language", "--language", false},
    {"picture", "--picture", false},
};

std::string where(const std::filesystem::path& file, const toml::source_region& at, const std::string& key) {
  return file.string() + ":" + std::to_string(at.begin.line) + ": " + key + ": ";
}

// The words of the command line that say what the setting says.
std::optional<std::vector<std::string>> words(const Setting& setting, const toml::node& value) {
  if (setting.flag) {
    const auto on = value.value<bool>();
    if (!on || !value.is_boolean()) return std::nullopt;
    return std::vector<std::string>{*on ? setting.option : "--no-" + std::string(setting.option + 2)};
  }
  if (value.is_string()) return std::vector<std::string>{setting.option, *value.value<std::string>()};
  if (value.is_integer()) return std::vector<std::string>{setting.option, std::to_string(*value.value<std::int64_t>())};
  return std::nullopt;
}

std::optional<std::string> apply_table(const std::filesystem::path& file, const toml::table& table, CLI::App& app,
                                       bool top_level) {
  for (const auto& [key, value] : table) {
    const std::string name(key.str());
    if (top_level && name == "games") continue;
    const Setting* setting = nullptr;
    for (const Setting& s : SETTINGS) {
      if (name == s.key) setting = &s;
    }
    if (!setting) return where(file, key.source(), name) + "not a setting";
    const auto args = words(*setting, value);
    if (!args) {
      return where(file, value.source(), name) + (setting->flag ? "must be true or false" : "must be text or a number");
    }
    try {
      app.parse(std::vector<std::string>(args->rbegin(), args->rend()));
    } catch (const CLI::ParseError& e) {
      const std::string what = e.what();
      return where(file, value.source(), name) + what.substr(what.find(": ") + 2);
    }
  }
  return std::nullopt;
}

const toml::table* game_section(const toml::table& settings, const std::filesystem::path& game) {
  const toml::table* games = settings["games"].as_table();
  if (!games) return nullptr;
  std::error_code ec;
  const std::filesystem::path at = std::filesystem::weakly_canonical(game, ec);
  for (const auto& [key, value] : *games) {
    const std::filesystem::path named(std::string(key.str()));
    const bool same = named == at.filename() || std::filesystem::weakly_canonical(named, ec) == at;
    if (same && value.is_table()) return value.as_table();
  }
  return nullptr;
}

}  // namespace

std::filesystem::path settings_file() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".config";
  } else {
    base = ".";
  }
  return base / "vorn2" / "settings.toml";
}

std::optional<std::string> apply_settings(const std::filesystem::path& file, const std::filesystem::path& game,
                                          CLI::App& app) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  toml::table settings;
  try {
    settings = toml::parse_file(file.string());
  } catch (const toml::parse_error& e) {
    return file.string() + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description());
  }
  if (auto error = apply_table(file, settings, app, true)) return error;
  if (const toml::table* section = game_section(settings, game)) return apply_table(file, *section, app, false);
  return std::nullopt;
}

}  // namespace vorn2
