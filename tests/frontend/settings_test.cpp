/*
 * Checks how launcher options come out of a TOML settings file, a game's own section in it and the
 * command line, in rising order of precedence. Most tests go through one helper, which writes the
 * settings text to a temporary file, applies it to a CLI11 app and then parses the arguments over
 * the result. The app writes into an options struct that the tests compare field by field, while a
 * bad file comes back as an error string whose wording is checked. The tests of a missing file and
 * of paths that are not regular files call the settings function directly, because the helper
 * always writes a regular file.
 */
#include "frontend/launcher/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "frontend/launcher/launch_options.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

// The launcher's options after the settings file and then the command line.
struct Read {
  LaunchOptions options;
  // Empty when the file was accepted. When it is set, the command line was not parsed, so a test
  // looks at this before it relies on the options.
  std::optional<std::string> error;
};

Read read(const std::string& settings, const std::filesystem::path& game, std::vector<std::string> command_line) {
  test::TempFolder folder;
  const auto file = folder / "settings.toml";
  // The unnamed stream is closed at the end of this statement, so the text is on disk before
  // apply_settings opens the file.
  std::ofstream(file) << settings;
  Read r;
  CLI::App app;
  add_launcher_options(app, r.options, file);
  // This has to come before the parse: the command line wins because it is applied last.
  r.error = apply_settings(file, game, app);
  // CLI11 takes a vector of arguments last first, hence the reversed copy. In order, "--volume 90"
  // would reach it as a value followed by its flag.
  if (!r.error) app.parse(std::vector<std::string>(command_line.rbegin(), command_line.rend()));
  return r;
}

TEST(Settings, TheFileSetsTheOptionsAndTheCommandLineWins) {
  const std::string settings =
      "display = \"H\"\nscale = 2\nfullscreen = true\nphosphor = \"green\"\nvolume = 60\nmute = true\n"
      "pause_when_minimised = false\n";
  const Read file = read(settings, "game", {});
  ASSERT_FALSE(file.error) << *file.error;
  EXPECT_EQ(file.options.display, "H");
  EXPECT_EQ(file.options.host.scale, 2);
  EXPECT_TRUE(file.options.host.fullscreen);
  EXPECT_EQ(file.options.host.machine.phosphor, Phosphor::Green);
  EXPECT_EQ(file.options.host.volume, 60);
  EXPECT_TRUE(file.options.host.mute);
  EXPECT_FALSE(file.options.host.pause_when_minimised);

  const Read both = read(
      settings, "game",
      {"--display", "E", "--scale", "fit", "--no-fullscreen", "--volume", "90", "--no-mute", "--pause-when-minimised"});
  EXPECT_EQ(both.options.display, "E");
  // The word "fit" is stored as scale 0, outside the whole numbers 1 to 8 that the option also
  // takes.
  EXPECT_EQ(both.options.host.scale, 0);
  EXPECT_FALSE(both.options.host.fullscreen);
  EXPECT_EQ(both.options.host.volume, 90);
  EXPECT_FALSE(both.options.host.mute);
  EXPECT_TRUE(both.options.host.pause_when_minimised);
  EXPECT_EQ(both.options.host.machine.phosphor, Phosphor::Green) << "what the command line leaves is the file's";
}

TEST(Settings, AGamesSectionByPathOrNameWinsOverTheTopLevelForThatGameOnly) {
  test::TempFolder games;
  const auto lettre = games / "lettre";
  const auto other = games / "other";
  std::filesystem::create_directories(lettre);
  std::filesystem::create_directories(other);
  // The path is quoted because TOML allows no slash in a bare key; "other" needs no quotes.
  const std::string settings = "display = \"C\"\nvolume = 50\n[games.\"" + lettre.string() +
                               "\"]\ndisplay = \"T\"\n[games.other]\nvolume = 20\n";
  const Read by_path = read(settings, lettre, {});
  ASSERT_FALSE(by_path.error) << *by_path.error;
  EXPECT_EQ(by_path.options.display, "T");
  // A section replaces only the keys it has: display comes from the section, volume still from the
  // top level.
  EXPECT_EQ(by_path.options.host.volume, 50);
  const Read by_name = read(settings, other, {});
  EXPECT_EQ(by_name.options.display, "C");
  EXPECT_EQ(by_name.options.host.volume, 20);
  const Read neither = read(settings, games / "third", {});
  EXPECT_EQ(neither.options.display, "C");
  EXPECT_EQ(neither.options.host.volume, 50);
  EXPECT_EQ(read(settings, lettre, {"--display", "A"}).options.display, "A");
}

// The launcher passes the upper-case letter on, as the program compares it by code.
TEST(Settings, ADisplayLetterIsTakenInEitherCase) {
  EXPECT_EQ(read("display = \"t\"\n", "game", {}).options.display, "T");
  EXPECT_EQ(read("display = \"t\"\n", "game", {"--display", "h"}).options.display, "H");
  // With no error, value_or gives an empty text, so the check fails instead of dereferencing an
  // empty optional.
  EXPECT_NE(read("display = \"x\"\n", "game", {}).error.value_or("").find("'x' is not a display letter"),
            std::string::npos);
}

TEST(Settings, ABadValueNamesTheFileLineAndKey) {
  const struct {
    std::string settings;
    std::string message;  // after "FILE:"
  } cases[] = {
      {"volume = 50\nphosphor = \"red\"\n", "2: phosphor: 'red' is not one of amber, green, white"},
      {"\nvolume = 150\n", "2: volume: '150' is not a whole number from 0 to 100"},
      {"display = \"Q\"\n", "1: display: 'Q' is not a display letter: E, C, A, T or H"},
      {"scale = \"huge\"\n", "1: scale: 'huge' is not fit or a whole number from 1 to 8"},
      {"fullscreen = \"yes\"\n", "1: fullscreen: must be true or false"},
      {"volume = 0.5\n", "1: volume: must be text or a number"},
      {"\n\ncolour = 3\n", "3: colour: not a setting"},
      {"[games.game]\nloud = true\n", "2: loud: not a setting"},
      {"volume = \n", "1: "},  // TOML's own message follows
  };
  for (const auto& c : cases) {
    const Read r = read(c.settings, "game", {});
    ASSERT_TRUE(r.error) << c.settings;
    const std::string expected_start = "settings.toml:" + c.message;
    // A search, not an equality: the temporary folder's path comes before the file name, and
    // TOML's own message may follow.
    EXPECT_NE(r.error->find(expected_start), std::string::npos) << *r.error;
  }
}

TEST(Settings, AMissingFileSetsNothing) {
  Read r;
  CLI::App app;
  add_launcher_options(app, r.options, "nowhere/settings.toml");
  EXPECT_EQ(apply_settings("nowhere/settings.toml", "game", app), std::nullopt);
  EXPECT_EQ(r.options.display, "E");
}

// The small faults of reading what a person wrote: each a case.
TEST(Settings, NumbersAreDecimalValuesAreCutAndOnlyARegularFileIsRead) {
  // A leading zero is no octal, on the command line and in the file.
  EXPECT_EQ(read("", "game", {"--volume", "070"}).options.host.volume, 70);
  // Read as octal, 070 would be 56. It is quoted here because a TOML integer may not start with a
  // zero.
  EXPECT_EQ(read("volume = \"070\"\n", "game", {}).options.host.volume, 70);
  EXPECT_EQ(read("", "game", {"--scale", "03"}).options.host.scale, 3);

  const struct {
    std::string settings;
    std::string said;
  } bad[] = {
      {"games = 5\n", "games: must be a table of game sections"},
      {"display = \"" + std::string(20'000, 'Q') + "\"\n", "'" + std::string(80, 'Q') + "...' is not a display letter"},
      {"volume = \"" + std::string(20'000, '9') + "\"\n", "'" + std::string(80, '9') + "...' is not a whole number"},
  };
  for (const auto& c : bad) {
    const Read r = read(c.settings, "game", {});
    ASSERT_TRUE(r.error) << c.said;
    EXPECT_NE(r.error->find(c.said), std::string::npos) << *r.error;
    // The limit covers the whole message, path included, so a value of 20,000 characters must have
    // been cut to its first 80.
    EXPECT_LT(r.error->size(), 300u);
  }

  test::TempFolder folder;
  std::filesystem::create_directory(folder / "settings.toml");
  ::mkfifo((folder / "fifo.toml").c_str(), 0600);  // read, it would wait for ever
  for (const char* name : {"settings.toml", "fifo.toml"}) {
    LaunchOptions options;
    CLI::App app;
    add_launcher_options(app, options, folder / name);
    const auto error = apply_settings(folder / name, "game", app);
    ASSERT_TRUE(error) << name;
    EXPECT_NE(error->find(std::string(name) + ": cannot read: "), std::string::npos) << *error;
  }
}

}  // namespace
}  // namespace vorn2
