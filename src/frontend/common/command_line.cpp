/*
 * Reads a program's arguments with CLI11 and turns its exceptions into an exit status and a
 * printed text. The command word is checked first, by command_problem, because its message can
 * list the commands. The validators run inside app.parse: an empty string accepts the value, and a
 * refusal's text comes back as a ParseError that usage_message words. The argument vector runs
 * backwards, last word first, as CLI11 takes it, from the argc/argv overload down to
 * command_problem.
 */
#include "frontend/common/command_line.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace vorn2 {

namespace {

// `last` goes before the final name when there are two or more: with " or ", three names read "a,
// b or c", and a single name stands alone.
std::string joined(const std::vector<std::string>& names, const std::string& last = ", ") {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    out += (i == 0 ? "" : i + 1 == names.size() ? last : ", ") + names[i];
  }
  return out;
}

// The empty filter makes CLI11 return the subcommands the program defined, not those parsed so
// far. Its option groups are subcommands without a name, so they are left out here.
std::vector<std::string> command_names(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::App* sub : app.get_subcommands({})) {
    if (!sub->get_name().empty()) names.push_back(sub->get_name());
  }
  return names;
}

// One line for the user: CLI11's own wording where it names the value, a
// plainer one where it does not.
std::string usage_message(const CLI::ParseError& e) {
  const std::string what = e.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
    // CLI11 puts the words it did not expect after ": ", and that tail is what the user typed.
    return "unknown option or argument '" + shown_value(what.substr(what.find(": ") + 2)) + "' (see --help)";
  }
  // What precedes the first colon is the option's name: "--x: 1 required TEXT missing" becomes
  // "--x: needs a value".
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) return what.substr(0, what.find(':')) + ": needs a value";
  return what;
}

// For a program of commands: what is wrong when the first word is neither one
// of them nor an option of the program (CLI11 would only say that a command
// is required).
std::optional<std::string> command_problem(const CLI::App& app, const std::vector<std::string>& args) {
  const auto names = command_names(app);
  if (names.empty() || app.get_require_subcommand_min() == 0) return std::nullopt;
  const std::string list = joined(names, " or ");
  if (args.empty()) return "give a command: " + list + " (see --help)";
  // The vector is reversed, so its back is the first word the user typed.
  const std::string& word = args.back();
  if (word.starts_with("-")) {
    if (app.get_option_no_throw(word) != nullptr) return std::nullopt;  // --help, --version
    return "unknown option or argument '" + shown_value(word) + "' (see --help)";
  }
  if (std::find(names.begin(), names.end(), word) != names.end()) return std::nullopt;
  return "'" + shown_value(word) + "' is not a command; the commands are " + list;
}

}  // namespace

std::string shown_value(std::string_view value) {
  if (value.size() <= SHOWN_VALUE_BYTES) return std::string(value);
  return std::string(value.substr(0, SHOWN_VALUE_BYTES)) + "...";
}

CLI::Validator one_of(std::vector<std::string> names) {
  return CLI::Validator(
      [names](std::string& value) -> std::string {
        for (const std::string& name : names) {
          // The match is exact, upper and lower case included.
          if (value == name) return "";
        }
        return "'" + shown_value(value) + "' is not one of " + joined(names);
      },
      joined(names));
}

CLI::Validator whole_number(long min, long max) {
  return CLI::Validator(
      [min, max](std::string& value) -> std::string {
        std::size_t used = 0;
        long number = 0;
        try {
          number = std::stol(value, &used);
        } catch (const std::logic_error&) {
          // std::stol throws invalid_argument or out_of_range, both logic errors; 0 characters
          // used marks either as a refusal below.
          used = 0;
        }
        // Text left after the number is refused too: for "12x" stol uses 2 of 3 characters. Both
        // bounds are allowed values.
        if (used == 0 || used != value.size() || number < min || number > max) {
          return "'" + shown_value(value) + "' is not a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max);
        }
        // Decimal always: CLI11 would read a leading 0 as octal.
        value = std::to_string(number);
        return "";
      },
      std::to_string(min) + "-" + std::to_string(max));
}

CLI::Validator display_letter() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        // std::toupper needs a value that fits an unsigned char, hence the cast: a plain char may
        // be negative for bytes above 127.
        if (value.size() == 1 && DISPLAY_LETTERS.find(static_cast<char>(
                                     std::toupper(static_cast<unsigned char>(value[0])))) != std::string_view::npos) {
          value[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
          return "";
        }
        std::vector<std::string> letters;
        for (const char letter : DISPLAY_LETTERS) letters.emplace_back(1, letter);
        return "'" + shown_value(value) + "' is not a display letter: " + joined(letters, " or ");
      },
      "LETTER");
}

std::optional<int> parse_command_line(CLI::App& app, std::vector<std::string> args) {
  lay_out_help(app);
  // Added before command_problem runs, which looks up a leading option among those the program
  // has; otherwise a program of commands would refuse --version as unknown.
  app.set_version_flag("--version", std::string(app.get_name()) + " " + version(), "print the version and exit");
  if (auto problem = command_problem(app, args)) {
    std::fprintf(stderr, "%s: %s\n", app.get_name().c_str(), problem->c_str());
    return USAGE_ERROR;
  }
  try {
    // CLI11's help and version requests also derive from ParseError, so their handlers must stay
    // ahead of the general one, or they would end as usage errors.
    app.parse(args);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::printf("%s %s\n", app.get_name().c_str(), version());
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s: %s\n", app.get_name().c_str(), usage_message(e).c_str());
    return USAGE_ERROR;
  }
  return std::nullopt;
}

std::optional<int> parse_command_line(CLI::App& app, int argc, const char* const* argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return parse_command_line(app, std::vector<std::string>(args.rbegin(), args.rend()));
}

const char* version() { return VORN2_VERSION; }

}  // namespace vorn2
