#pragma once
#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace vorn2 {

// $XDG_CONFIG_HOME/vorn2/settings.toml, with ~/.config when that is unset or
// not an absolute path.
std::filesystem::path settings_file();

// Sets what the settings file says, by the options of `app` that the command
// line also has: first the file's top level, then its section for the game
// folder ([games."PATH"] with the folder's path, or [games.NAME] with its
// name). A missing file sets nothing. Returns the message for a value that
// cannot be used, naming the file, line and key.
std::optional<std::string> apply_settings(const std::filesystem::path& file, const std::filesystem::path& game,
                                          CLI::App& app);

}  // namespace vorn2
