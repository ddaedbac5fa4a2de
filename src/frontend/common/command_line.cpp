#include "frontend/common/command_line.h"

#include <cstdio>

namespace vorn2 {

namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

// One line for the user: CLI11's own wording where it names the value, a
// plainer one where it does not.
std::string usage_message(const CLI::ParseError& e) {
  const std::string what = e.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
    return "unknown option or argument '" + what.substr(what.find(": ") + 2) + "' (see --help)";
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) return what.substr(0, what.find(':')) + ": needs a value";
  return what;
}

class UsageFormatter : public CLI::Formatter {
 public:
  explicit UsageFormatter(std::string usage) : usage_(std::move(usage)) {}
  std::string make_usage(const CLI::App* /*app*/, std::string /*name*/) const override { return usage_ + "\n"; }
  // A flag's names without CLI11's note of what its negation sets ("{false}").
  std::string make_option_name(const CLI::Option* option, bool positional) const override {
    std::string name = CLI::Formatter::make_option_name(option, positional);
    for (const char* note : {"{false}", "{true}"}) {
      for (auto at = name.find(note); at != std::string::npos; at = name.find(note))
        name.erase(at, std::string(note).size());
    }
    return name;
  }

 private:
  std::string usage_;
};

}  // namespace

std::string shown_value(std::string_view value) {
  if (value.size() <= SHOWN_VALUE_BYTES) return std::string(value);
  return std::string(value.substr(0, SHOWN_VALUE_BYTES)) + "...";
}

void set_usage(CLI::App& app, std::string usage) { app.formatter(std::make_shared<UsageFormatter>(std::move(usage))); }

CLI::Validator one_of(std::vector<std::string> names) {
  return CLI::Validator(
      [names](std::string& value) -> std::string {
        for (const std::string& name : names) {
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
          used = 0;
        }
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

std::optional<int> parse_command_line(CLI::App& app, std::vector<std::string> args) {
  app.set_version_flag("--version", std::string(app.get_name()) + " " + version());
  try {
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
