#include "frontend/common/help_layout.h"

#include <algorithm>
#include <sstream>

namespace vorn2 {

namespace {

// Where an option's description starts, and the width of the help's lines.
constexpr std::size_t TEXT_COLUMN = 30;
constexpr std::size_t LINE_WIDTH = 80;

// "  LEFT  TEXT": the text from TEXT_COLUMN on, wrapped at LINE_WIDTH; a left
// part that reaches the column puts the text on the next line.
std::string entry(const std::string& left, const std::string& text) {
  std::string out = "  " + left;
  std::size_t column = out.size();
  if (!text.empty() && column + 2 > TEXT_COLUMN) {
    out += "\n";
    column = 0;
  }
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (column > TEXT_COLUMN && column + 1 + word.size() > LINE_WIDTH) {
      out += "\n";
      column = 0;
    }
    const std::size_t gap = column < TEXT_COLUMN ? TEXT_COLUMN - column : 1;
    out += std::string(gap, ' ') + word;
    column += gap + word.size();
  }
  return out + "\n";
}

// An option's names and the name of its value: "-h, --help", "--volume PERCENT".
std::string option_names(const CLI::Option& option) {
  if (option.get_positional()) return option.get_name(true, false);
  std::string out;
  for (const std::string& s : option.get_snames()) out += (out.empty() ? "-" : ", -") + s;
  for (const std::string& l : option.get_lnames()) out += (out.empty() ? "--" : ", --") + l;
  // CLI11 gives the name of the value with its checks' descriptions after ':'.
  const std::string value = option.get_type_name().substr(0, option.get_type_name().find(':'));
  if (option.get_type_size() != 0 && !value.empty()) out += " " + value;
  return out;
}

std::string option_text(const CLI::Option& option) {
  std::string text = option.get_description();
  if (!option.get_default_str().empty() && option.get_type_size() != 0) {
    text += " (default: " + option.get_default_str() + ")";
  }
  return text;
}

std::vector<const CLI::App*> commands(const CLI::App& app) {
  return app.get_subcommands([](const CLI::App* sub) { return !sub->get_name().empty(); });
}

// The help as Debian's own programs lay it out: the usage line, what the
// program does, the arguments, the options group by group, the commands, then
// --help and --version, and the footer.
class HelpFormatter : public CLI::FormatterBase {
 public:
  HelpFormatter(const CLI::App* owner, std::string usage) : owner_(owner), usage_(std::move(usage)) {}

  std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode /*mode*/) const override {
    std::string out = "Usage: " + (app == owner_ ? usage_ : made_usage(*app, name)) + "\n";
    if (!app->get_description().empty()) out += app->get_description() + "\n";
    const auto positionals = app->get_options([](const CLI::Option* o) { return o->get_positional(); });
    out += group("Arguments", positionals);
    const std::string last = app->get_help_ptr() ? app->get_help_ptr()->get_group() : "";
    for (const std::string& name_of_group : groups_in_order(*app)) {
      if (name_of_group != last) out += group(name_of_group, options_of(*app, name_of_group));
    }
    if (const auto subs = commands(*app); !subs.empty()) {
      out += "\nCommands:\n";
      for (const CLI::App* sub : subs) out += entry(sub->get_name(), sub->get_description());
    }
    if (!last.empty()) out += group("", options_of(*app, last));
    if (!app->get_footer().empty()) out += "\n" + app->get_footer() + "\n";
    return out;
  }

 private:
  // The groups of this program in the order of the help, then any others in
  // the order their first options were added.
  static std::vector<std::string> groups_in_order(const CLI::App& app) {
    constexpr const char* ORDER[] = {PLAYING_OPTIONS, WINDOW_OPTIONS, SAVE_OPTIONS, LIBRARY_OPTIONS, AUTHOR_OPTIONS};
    auto rank = [&](const std::string& name) {
      return std::find(std::begin(ORDER), std::end(ORDER), name) - std::begin(ORDER);
    };
    std::vector<std::string> groups = app.get_groups();
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    return groups;
  }

  static std::vector<const CLI::Option*> options_of(const CLI::App& app, const std::string& name_of_group) {
    return app.get_options([&](const CLI::Option* o) { return o->nonpositional() && o->get_group() == name_of_group; });
  }

  static std::string group(const std::string& title, const std::vector<const CLI::Option*>& options) {
    if (options.empty()) return "";
    std::string out = title.empty() ? "\n" : "\n" + title + ":\n";
    for (const CLI::Option* option : options) out += entry(option_names(*option), option_text(*option));
    return out;
  }

  // "vorn2-studio build [OPTION]... SRC OUT".
  static std::string made_usage(const CLI::App& app, const std::string& name) {
    std::string out = name.empty() ? app.get_name() : name;
    if (!commands(app).empty()) out += " COMMAND";
    const auto options = app.get_options(
        [&](const CLI::Option* o) { return o->nonpositional() && o != app.get_help_ptr() && !o->get_group().empty(); });
    if (!options.empty()) out += " [OPTION]...";
    for (const CLI::Option* o : app.get_options([](const CLI::Option* o) { return o->get_positional(); })) {
      out += " " + o->get_name(true, false);
    }
    return out;
  }

  const CLI::App* owner_;
  std::string usage_;
};

}  // namespace

void set_usage(CLI::App& app, std::string usage) {
  app.formatter(std::make_shared<HelpFormatter>(&app, std::move(usage)));
}

// A command made after set_usage shares its program's formatter, which makes
// the command's own usage line.
void lay_out_help(CLI::App& app) {
  if (!std::dynamic_pointer_cast<HelpFormatter>(app.get_formatter())) {
    app.formatter(std::make_shared<HelpFormatter>(nullptr, ""));
  }
  app.set_help_flag("-h,--help", "print this help and exit");
  for (CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) lay_out_help(*sub);
}

}  // namespace vorn2
