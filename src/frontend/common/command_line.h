#pragma once
#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The help's layout and its groups of options, which every program gets.
#include "frontend/common/help_layout.h"
#include "platform/video_card.h"

namespace vorn2 {

// The exit status of a command line that cannot be read.
inline constexpr int USAGE_ERROR = 2;

// A value that must be one of `names`; the message names the bad value and
// the good ones: "'red' is not one of amber, green, white".
CLI::Validator one_of(std::vector<std::string> names);
// A whole number from `min` to `max`, read as decimal ("070" is 70); a
// transform, so that the option receives the number so read.
CLI::Validator whole_number(long min, long max);
// A display letter in either case, given on as the upper-case letter.
CLI::Validator display_letter();

// A bad value as a message repeats it: its first 80 bytes, then "..." when
// there is more.
inline constexpr std::size_t SHOWN_VALUE_BYTES = 80;
std::string shown_value(std::string_view value);

// Gives the program --help (laid out by lay_out_help) and --version, then reads the arguments (`args`
// in the order CLI11 takes them). Returns the exit status when the program is
// done: 0 after --help or --version, USAGE_ERROR after printing one line
// naming the bad word or value; nothing when the program goes on.
std::optional<int> parse_command_line(CLI::App& app, std::vector<std::string> args);
std::optional<int> parse_command_line(CLI::App& app, int argc, const char* const* argv);

// The version of the vorn2 programs.
const char* version();

}  // namespace vorn2
