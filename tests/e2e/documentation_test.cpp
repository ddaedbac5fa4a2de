/*
 * Holds the manual pages, guides and version notices against what the programs print. long_options
 * reduces both a help text and a document to a set of option names, and missing turns the
 * difference of two sets into text, which the tests expect to be empty. The studio's commands are
 * read from its help by studio_commands, so a newly listed command is checked with no change here.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/common/command_line.h"
#include "support/run_program.h"

namespace vorn2 {
namespace {

using Names = std::set<std::string>;

// A file that cannot be opened gives an empty text, not an error, and then shows up as names or
// versions not found.
std::string source_file(const std::string& name) {
  std::ifstream in(std::string(VORN2_SOURCE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The long options a text names: "--name", in a manual page "\-\-name".
Names long_options(std::string text) {
  // Erases only the backslash and searches on from the same place: "\-\-data" becomes "-\-data",
  // then "--data".
  for (auto at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) text.erase(at, 1);
  auto in_name = [](char c) {
    return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '-';
  };
  Names names;
  std::size_t at = text.find("--");
  while (at != std::string::npos) {
    std::size_t end = at + 2;
    // A name must not follow a name character and must begin with a lower-case letter, so neither
    // "a--b" nor a rule of hyphens counts. Inner hyphens belong to the name, and the search goes
    // on from its end.
    const bool starts =
        (at == 0 || !in_name(text[at - 1])) && end < text.size() && std::islower(static_cast<unsigned char>(text[end]));
    while (end < text.size() && in_name(text[end])) ++end;
    if (starts) names.insert(text.substr(at, end - at));
    at = text.find("--", end);
  }
  return names;
}

std::string help(const std::string& program, std::vector<std::string> words = {}) {
  words.emplace_back("--help");
  const auto run = test::run_program(program, words);
  EXPECT_EQ(run.status, 0) << program << " " << run.err;
  return run.out;
}

// The commands the studio's help lists, from its "Commands:" lines.
std::vector<std::string> studio_commands() {
  std::istringstream lines(help("vorn2-studio"));
  std::vector<std::string> commands;
  bool listed = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == "Commands:") {
      listed = true;
    } else if (line.empty()) {
      // A blank line closes the list, so indented lines of later sections are not taken for
      // commands.
      listed = false;
    } else if (listed && line.starts_with("  ") && line[2] != ' ') {
      // Deeper indented lines are continuations. For "  check  ..." the next space is at 7, which
      // gives 5 characters, "check"; with no space after the name, substr takes the rest.
      commands.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
  }
  return commands;
}

// Gives each absent name with a space before it, in sorted order: {--data, --mute} against
// {--data} gives " --mute".
std::string missing(const Names& wanted, const Names& there) {
  std::string out;
  for (const std::string& name : wanted) {
    if (!there.contains(name)) out += " " + name;
  }
  return out;
}

// A manual page names every option its program's help prints, and no option
// the program does not have.
TEST(Documentation, EachManualPageNamesTheOptionsOfItsProgramsHelpAndNoOthers) {
  for (const auto& [program, page] : {std::pair{"vorn2-play", "vorn2-play.6"}, std::pair{"vorn2", "vorn2.6"}}) {
    const Names options = long_options(help(program));
    const Names named = long_options(source_file(std::string("data/man/") + page));
    // Two empty sets would agree with each other, so this catches a help text from which no names
    // could be read.
    EXPECT_GT(options.size(), 10u) << program;
    EXPECT_EQ(missing(options, named), "") << page << " leaves out what " << program << " --help prints";
    EXPECT_EQ(missing(named, options), "") << page << " names what " << program << " does not have";
  }
}

// The studio's page names every command its help lists, and each command's
// options, read from the command's own help.
TEST(Documentation, TheStudiosManualPageNamesEveryCommandAndItsOptions) {
  const std::string page = source_file("data/man/vorn2-studio.1");
  const std::vector<std::string> commands = studio_commands();
  // Without commands the loop below would check nothing and pass.
  EXPECT_GE(commands.size(), 5u);
  Names all = long_options(help("vorn2-studio"));
  for (const std::string& command : commands) {
    EXPECT_NE(page.find(".B vorn2-studio " + command + "\n"), std::string::npos) << command << ": not in SYNOPSIS";
    EXPECT_NE(page.find("\n.B " + command + " "), std::string::npos) << command << ": not in COMMANDS";
    const Names options = long_options(help("vorn2-studio", {command}));
    EXPECT_EQ(missing(options, long_options(page)), "") << "vorn2-studio " << command;
    all.insert(options.begin(), options.end());
  }
  // Has to wait until the loop has gathered the options of all commands, as the one page covers
  // them together.
  EXPECT_EQ(missing(long_options(page), all), "") << "the page names what the studio does not have";
}

// The guides name every option of the programs they describe (--help and
// --version aside).
TEST(Documentation, TheGuidesNameEveryOption) {
  auto options_of = [](Names options) {
    options.erase("--help");
    options.erase("--version");
    return options;
  };
  // Checked one way only: a guide may also name options that this program lacks.
  EXPECT_EQ(missing(options_of(long_options(help("vorn2-play"))), long_options(source_file("docs/playing.md"))), "")
      << "docs/playing.md";
  Names studio;
  for (const std::string& command : studio_commands()) {
    const Names options = options_of(long_options(help("vorn2-studio", {command})));
    studio.insert(options.begin(), options.end());
  }
  EXPECT_EQ(missing(studio, long_options(source_file("docs/authoring.md"))), "") << "docs/authoring.md";
}

// The programs, the manual pages, the changelog and the AppStream file give
// one version.
TEST(Documentation, EveryPlaceGivesTheProgramsVersion) {
  const std::string v = version();
  // The 8 is "vorn2 (" with 7 characters plus the closing bracket, so version 0.9.0 compares 13.
  // Starting at 0 means the newest entry must come first.
  EXPECT_EQ(source_file("data/changelog").substr(0, v.size() + 8), "vorn2 (" + v + ")");
  for (const char* page : {"vorn2-play.6", "vorn2.6", "vorn2-studio.1"}) {
    EXPECT_NE(source_file(std::string("data/man/") + page).find("\"vorn2 " + v + "\""), std::string::npos) << page;
  }
  const std::string metainfo = source_file("data/org.vorn2.Play.metainfo.xml");
  EXPECT_NE(metainfo.find("<releases>\n    <release version=\"" + v + "\""), std::string::npos);
}

}  // namespace
}  // namespace vorn2
