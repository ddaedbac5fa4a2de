#pragma once
#include <CLI/CLI.hpp>

#include <string>

namespace vorn2 {

// The groups of options in the help, in the order the help shows them.
inline constexpr const char* PLAYING_OPTIONS = "Playing";
inline constexpr const char* WINDOW_OPTIONS = "The window";
inline constexpr const char* SAVE_OPTIONS = "Saved games";
inline constexpr const char* LIBRARY_OPTIONS = "The game library";
inline constexpr const char* AUTHOR_OPTIONS = "For authors";

// The help's usage line, after "Usage: " (the program's name and what it
// takes); without it the help makes one from the options and arguments.
void set_usage(CLI::App& app, std::string usage);

// Gives `app` and its commands the help as Debian's own programs lay it out:
// the usage line, what the program does, its arguments, its options group by
// group (each with the name of its value and its default, wrapped at 80
// columns), its commands, then -h, --help and --version, and the footer.
void lay_out_help(CLI::App& app);

}  // namespace vorn2
