#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "e2e/seven_chapter_game.h"
#include "e2e/seven_chapter_play.h"
#include "frontend/common/game_folder.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

using namespace test;

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class PlayLauncher : public ::testing::Test {
 protected:
  void SetUp() override {
    write_seven_chapter_game(game_);
    game_.build();
  }
  std::string script(const std::string& text) {
    const auto file = scripts_ / "play.script";
    std::ofstream(file) << text;
    return file.string();
  }

  TestGame game_;
  TempFolder scripts_;
};

TEST_F(PlayLauncher, PlaysTheWholeGameWithTheSavesInTheSaveFolder) {
  TempFolder saves;
  const auto run = run_program("vorn2-play", {"--data", game_.data().string(), "--saves", saves.path().string(),
                                              "--headless", script(shortest_play())});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(read_bytes(saves / "perstmp.dat").size(), 80u);
  EXPECT_FALSE(std::filesystem::exists(game_.data() / "perstmp.dat")) << "the game folder is only read";
}

TEST_F(PlayLauncher, WithoutASaveFolderSavesUnderTheUsersDataFolderByTheGamesName) {
  TempFolder data_home;
  const ScopedEnvironment xdg("XDG_DATA_HOME", data_home.path().string());
  const auto run =
      run_program("vorn2-play", {"--data", game_.data().string(), "--headless", script("key Enter\nkey Space\n")});
  EXPECT_EQ(run.status, 0) << run.err;
  const auto folder = data_home / "vorn2" / save_folder_name(game_.data());
  EXPECT_EQ(read_bytes(folder / "perstmp.dat").size(), 80u);
}

// Two game folders of one name keep their saves apart; the folder an earlier
// version made under the bare name is still read, by a copy.
TEST_F(PlayLauncher, GamesOfTheSameFolderNameKeepTheirSavesApart) {
  TempFolder data_home;
  const ScopedEnvironment xdg("XDG_DATA_HOME", data_home.path().string());
  const std::string name = std::filesystem::canonical(game_.data()).filename().string();
  TempFolder elsewhere;
  const auto twin = elsewhere / name;
  std::filesystem::copy(game_.data(), twin, std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(data_home / "vorn2" / name);
  std::ofstream(data_home / "vorn2" / name / "sauve1.dat") << "earlier";

  const std::string save = script("key Enter\nkey Space\n");
  ASSERT_EQ(run_program("vorn2-play", {"--data", game_.data().string(), "--headless", save}).status, 0);
  const auto first = data_home / "vorn2" / save_folder_name(game_.data());
  const auto second = data_home / "vorn2" / save_folder_name(twin);
  ASSERT_NE(first, second);
  EXPECT_TRUE(std::filesystem::exists(first / "perstmp.dat"));
  EXPECT_FALSE(std::filesystem::exists(second));
  ASSERT_EQ(run_program("vorn2-play", {"--data", twin.string(), "--headless", script("key Enter\n")}).status, 0);
  EXPECT_EQ(read_bytes(second / "sauve1.dat").size(), 7u) << "the earlier saves are found";
  EXPECT_FALSE(std::filesystem::exists(second / "perstmp.dat")) << "nothing of the first game";
}

TEST_F(PlayLauncher, ARelativeUserDataFolderIsPassedOverForTheHomeFolder) {
  TempFolder home;
  const ScopedEnvironment xdg("XDG_DATA_HOME", "relative/data");
  const ScopedEnvironment home_variable("HOME", home.path().string());
  const auto run =
      run_program("vorn2-play", {"--data", game_.data().string(), "--headless", script("key Enter\nkey Space\n")});
  EXPECT_EQ(run.status, 0) << run.err;
  const auto folder = home / ".local/share/vorn2" / save_folder_name(game_.data());
  EXPECT_EQ(read_bytes(folder / "perstmp.dat").size(), 80u);
}

TEST_F(PlayLauncher, PassesOnTheExitStatusOfAConfirmedQuit) {
  TempFolder saves;
  const auto run =
      run_program("vorn2-play", {"--display", "E", "--data", game_.data().string(), "--saves", saves.path().string(),
                                 "--headless", script("key Enter\nkey Space\nkey Esc\nkey O\n")});
  EXPECT_EQ(run.status, 0x1B);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

TEST_F(PlayLauncher, ForwardsTheHostOptions) {
  TempFolder saves;
  const std::string title = script("key Enter\n");
  auto play = [&](std::vector<std::string> options) {
    std::vector<std::string> args{"--data", game_.data().string(), "--saves", saves.path().string(), "--headless",
                                  title};
    args.insert(args.end(), options.begin(), options.end());
    return run_program("vorn2-play", args);
  };
  const auto memory = play({"--dos-memory", "134"});
  EXPECT_EQ(memory.status, 8);
  EXPECT_EQ(memory.out, "vorn2: erreur d'allocation memoire\r\n\a");
  const auto heap = play({"--heap", "37512"});
  EXPECT_EQ(heap.status, 104);
  EXPECT_EQ(heap.out, "Person : errmem\r\r\n");
  const auto host = play({"--phosphor", "green", "--mute", "--scale", "2", "--fullscreen", "--game-port"});
  EXPECT_EQ(host.status, 0) << host.err;
  const auto refused = play({"--phosphor", "purple"});
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.err.find("--phosphor"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace vorn2
