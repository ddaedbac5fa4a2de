/*
 * Reads the TOML settings file and feeds its entries to the launcher's own command-line parser.
 * Each entry is looked up in one table, turned into the words a user would have typed and parsed
 * by `app`, so the options' own checks also judge the settings. The top level goes first and the
 * game's section second, which makes the section win. The first error ends the work and comes back
 * as a message, with the entries before it already applied.
 */
#include "frontend/launcher/settings.h"

#include <toml++/toml.h>

#include <string_view>
#include <vector>

#include "frontend/common/user_folders.h"
#include "platform/file_read.h"

namespace vorn2 {

namespace {

// Settings are a few lines; a file far larger is no settings file.
constexpr std::size_t SETTINGS_FILE_LIMIT = 1 << 20;

// The settings and the options that take them.
struct Setting {
  // The key as written in the settings file, compared exactly.
  const char* key;
  // The long option with its two dashes, which words() relies on to build the negative form.
  const char* option;
  // True for an option without a value, whose setting must be a TOML boolean.
  bool flag;
};
// A key that is missing here is refused as "not a setting", and an option named here must be
// registered on `app`, or parsing its words fails.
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

// Gives a prefix such as "settings.toml:4: volume: ", to which the caller adds what is wrong.
std::string where(const std::filesystem::path& file, const toml::source_region& at, const std::string& key) {
  return file.string() + ":" + std::to_string(at.begin.line) + ": " + key + ": ";
}

// The words of the command line that say what the setting says.
std::optional<std::vector<std::string>> words(const Setting& setting, const toml::node& value) {
  if (setting.flag) {
    const auto on = value.value<bool>();
    // value<bool>() may also convert a number, so the node's own type is checked too: `mute = 1`
    // is refused.
    if (!on || !value.is_boolean()) return std::nullopt;
    // Skipping the two dashes turns "--mute" into "mute", so false becomes "--no-mute". An
    // explicit false can thus undo a true set by an earlier source.
    return std::vector<std::string>{*on ? setting.option : "--no-" + std::string(setting.option + 2)};
  }
  if (value.is_string()) return std::vector<std::string>{setting.option, *value.value<std::string>()};
  if (value.is_integer()) return std::vector<std::string>{setting.option, std::to_string(*value.value<std::int64_t>())};
  return std::nullopt;
}

// Applies the entries of one table, for the top level as well as for a game's section; returns
// nothing when all were taken.
std::optional<std::string> apply_table(const std::filesystem::path& file, const toml::table& table, CLI::App& app,
                                       bool top_level) {
  for (const auto& [key, value] : table) {
    const std::string name(key.str());
    // The sections are left for game_section() to search. Inside a section "games" has no such
    // meaning and is refused like any unknown key.
    if (top_level && name == "games") {
      if (!value.is_table()) return where(file, value.source(), name) + "must be a table of game sections";
      continue;
    }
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
      // CLI11 takes a vector of arguments from its back, hence the reversed copy: {"--scale", "3"}
      // is passed as {"3", "--scale"}. Each setting is a parse of its own, and values bound by
      // earlier parses stay.
      app.parse(std::vector<std::string>(args->rbegin(), args->rend()));
    } catch (const CLI::ParseError& e) {
      const std::string what = e.what();
      // where() already names the key, so the option's name is cut off: of "--scale: bad value"
      // just "bad value" is kept.
      return where(file, value.source(), name) + what.substr(what.find(": ") + 2);
    }
  }
  return std::nullopt;
}

// Finds the section whose key is either the last part of the game's path or a path leading to the
// same place. For /games/vorn both [games.vorn] and [games."/games/vorn"] match; the first match
// in the table's order is returned. The pointer is into `settings` and lives no longer than it.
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

// With no user folder to be had, the path is relative to the current directory:
// ./vorn2/settings.toml.
std::filesystem::path settings_file() {
  return user_folder("XDG_CONFIG_HOME", ".config").value_or(".") / "vorn2" / "settings.toml";
}

std::optional<std::string> apply_settings(const std::filesystem::path& file, const std::filesystem::path& game,
                                          CLI::App& app) {
  // One byte beyond the limit is asked for, so that a file of exactly 1048576 bytes passes and a
  // longer one shows itself without being read whole.
  const FileRead read = read_regular_file(file, SETTINGS_FILE_LIMIT + 1);
  if (read.missing) return std::nullopt;
  if (!read.read) return file.string() + ": cannot read: " + read.fault;
  if (read.bytes.size() > SETTINGS_FILE_LIMIT) {
    return file.string() + ": more than " + std::to_string(SETTINGS_FILE_LIMIT) + " bytes, too large for settings";
  }
  toml::table settings;
  try {
    settings = toml::parse(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()),
                           file.string());
  } catch (const toml::parse_error& e) {
    return file.string() + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description());
  }
  // Order decides: with volume 50 at the top level and 80 in the game's section, the second parse
  // overwrites the first and 80 remains.
  if (auto error = apply_table(file, settings, app, true)) return error;
  if (const toml::table* section = game_section(settings, game)) return apply_table(file, *section, app, false);
  return std::nullopt;
}

}  // namespace vorn2
