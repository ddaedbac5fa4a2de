/*
 * Runs the launcher as a child process on a small built game and checks what a user or a shell
 * sees of it: exit status, output, where saves go, and which files a script can touch. Most tests
 * write a script, run it headless to its end and then inspect the folders. Two need more control:
 * one plays a second run in the middle of a first on the same save folder, and one spawns the
 * launcher itself to send it signals and follow its engine through /proc.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/save_state.h"
#include "e2e/seven_chapter_game.h"
#include "e2e/seven_chapter_play.h"
#include "frontend/common/game_folder.h"
#include "support/headless_run.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

using namespace test;

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
 public:
  // The old value is copied because the pointer from getenv may not survive the setenv that
  // follows. The name is kept as a bare pointer, so it must outlive the object, as a string
  // literal does.
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  // A variable that was unset is removed again rather than left empty, since programs can tell the
  // two apart.
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, perhaps after someone else had set it.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Builds a fresh game for each test, so a test may add to or copy the game folder without
// affecting another.
class PlayLauncher : public ::testing::Test {
 protected:
  void SetUp() override {
    write_seven_chapter_game(game_);
    game_.build();
  }
  // Each call overwrites the same play.script and returns the same path. A path from an earlier
  // call therefore names the newest text, and a script must have been used before the next one is
  // written.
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

// Enter and Space are enough for the game to write perstmp.dat, whose place shows which folder was
// chosen.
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
  // The copy gets the same last path component under another parent, so a folder named by that
  // component alone would be shared by both games.
  const std::string name = std::filesystem::canonical(game_.data()).filename().string();
  TempFolder elsewhere;
  const auto twin = elsewhere / name;
  std::filesystem::copy(game_.data(), twin, std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(data_home / "vorn2" / name);
  // Seven bytes, the size looked for below in the twin's save folder.
  std::ofstream(data_home / "vorn2" / name / "sauve1.dat") << "earlier";

  const std::string save = script("key Enter\nkey Space\n");
  ASSERT_EQ(run_program("vorn2-play", {"--data", game_.data().string(), "--headless", save}).status, 0);
  const auto first = data_home / "vorn2" / save_folder_name(game_.data());
  const auto second = data_home / "vorn2" / save_folder_name(twin);
  ASSERT_NE(first, second);
  EXPECT_TRUE(std::filesystem::exists(first / "perstmp.dat"));
  // Playing the first game must not create the twin's folder, or the check of the copied saves
  // below would start from a folder already there.
  EXPECT_FALSE(std::filesystem::exists(second));
  // This script stops after Enter, without the Space that leads to perstmp.dat, so such a file in
  // the twin's folder could only have come from elsewhere.
  ASSERT_EQ(run_program("vorn2-play", {"--data", twin.string(), "--headless", script("key Enter\n")}).status, 0);
  EXPECT_EQ(read_bytes(second / "sauve1.dat").size(), 7u) << "the earlier saves are found";
  EXPECT_FALSE(std::filesystem::exists(second / "perstmp.dat")) << "nothing of the first game";
}

TEST_F(PlayLauncher, ARelativeUserDataFolderIsPassedOverForTheHomeFolder) {
  TempFolder home;
  const ScopedEnvironment xdg("XDG_DATA_HOME", "relative/data");
  // HOME is replaced too, so the fallback lands in a temporary folder and not in that of whoever
  // runs the tests.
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
  // The launcher hands on the engine's status unchanged, 27 in decimal, and adds no message of its
  // own for it.
  EXPECT_EQ(run.status, 0x1B);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

TEST_F(PlayLauncher, ForwardsTheHostOptions) {
  TempFolder saves;
  const std::string title = script("key Enter\n");
  // Appends the options under test to a fixed command line, so the calls differ in nothing else.
  auto play = [&](std::vector<std::string> options) {
    std::vector<std::string> args{"--data", game_.data().string(), "--saves", saves.path().string(), "--headless",
                                  title};
    args.insert(args.end(), options.begin(), options.end());
    return run_program("vorn2-play", args);
  };
  // The two memory options are seen to arrive through the distinct status and message each small
  // value causes.
  const auto memory = play({"--dos-memory", "134"});
  EXPECT_EQ(memory.status, 8);
  EXPECT_EQ(memory.out, "vorn2: erreur d'allocation memoire\r\n\a");
  const auto heap = play({"--heap", "37512"});
  EXPECT_EQ(heap.status, 104);
  EXPECT_EQ(heap.out, "Person : errmem\r\r\n");
  // Checks only that these options are accepted together and the run ends normally, not what they
  // do.
  const auto host = play({"--phosphor", "green", "--mute", "--scale", "2", "--fullscreen", "--game-port"});
  EXPECT_EQ(host.status, 0) << host.err;
  const auto refused = play({"--phosphor", "purple"});
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.err.find("--phosphor"), std::string::npos) << refused.err;
}

// A script is untrusted input: what it writes stays in its folder, never
// through a link, and its slots go only into regular files of the save folder.
TEST_F(PlayLauncher, AScriptWritesNothingOutsideItsFolder) {
  TempFolder outside;
  write_bytes(outside / "victim", {1, 2, 3});
  std::filesystem::create_directory_symlink(outside.path(), scripts_ / "sub");
  std::filesystem::create_symlink(outside / "victim", scripts_ / "linked.json");
  // Two digits for each byte of a saved game, so the slot line has its full length and the
  // dangling link is what gets it refused.
  const std::string slot = "slot 0 " + std::string(2 * SAVED_GAME_BYTES, '0') + "\n";
  const struct {
    std::string script;
    int status;
    bool dangling_slot;
  } cases[] = {
      {"key Enter\nstate ../outside.json\n", 65, false},
      {"key Enter\nstate sub/x.json\n", 65, false},
      {"key Enter\nstate linked.json\n", 0, false},
      {slot + "key Enter\n", 65, true},
  };
  for (const auto& c : cases) {
    // Cut short because the slot line is thousands of digits long or more, depending on the size
    // of a saved game.
    SCOPED_TRACE(c.script.substr(0, 40));
    TempFolder saves;
    // The target does not exist, so writing through the link would create it and raise the count
    // of files outside from 1 to 2.
    if (c.dangling_slot) std::filesystem::create_symlink(outside / "planted", saves / "vorn0");
    const auto run = run_program("vorn2-play", {"--data", game_.data().string(), "--saves", saves.path().string(),
                                                "--headless", script(c.script)});
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.path()), {}), 1) << "only the victim";
    EXPECT_EQ(read_bytes(outside / "victim"), (std::vector<unsigned char>{1, 2, 3}));
  }
  EXPECT_FALSE(std::filesystem::is_symlink(scripts_ / "linked.json")) << "replaced by the state dump";
}

// Two runs on one save folder: the first one's undo goes back to its own
// chapter's start, although the second has reached a later chapter and
// written its person file since, and its next save holds its own persons.
TEST_F(PlayLauncher, TwoRunsOnOneSaveFolderEachUndoToTheirOwnChapterStart) {
  // The second run ends chapters 0, 1 and 2 and stops in chapter 3.
  Script b;
  b.start().choose(MEET).choose(TALK).choose(NEXT_CHOICE).choose(CONFIRM);
  b.choose(NEXT_PERSON).choose(TALK).choose(CONFIRM).homed();
  b.choose(MEET).choose(TALK).choose(CONFIRM).choose(CONFIRM).homed();
  b.choose(MEET).choose(TALK).homed().state("b.json");
  // The first run stays in chapter 0: it meets someone, undoes that with the a key, then saves to
  // slot 4.
  Script a;
  a.start().state("start.json").choose(MEET).state("met.json").key("a").state("undone.json").line("type s4 ");
  a.state("saved.json");

  TempFolder saves;
  bool b_played = false;
  const auto run =
      run_headless(game_.data(), saves.path(), a.text(), {.before_state = [&] {
                     // The hook can be called for more than one state dump, but the second run
                     // must be played once only, between the first run's steps.
                     if (b_played) return;
                     b_played = true;
                     EXPECT_EQ(run_program("vorn2-play", {"--data", game_.data().string(), "--saves",
                                                          saves.path().string(), "--headless", script(b.text())})
                                   .status,
                               0);
                     std::ifstream in(scripts_ / "b.json");
                     EXPECT_EQ(nlohmann::json::parse(in)["chapter"], 3);
                   }});
  ASSERT_EQ(run.status, 0);
  const auto start = run.state("start.json");
  const auto undone = run.state("undone.json");
  // Meeting someone must have changed the persons, or finding them equal after the undo would
  // prove nothing.
  EXPECT_NE(run.state("met.json")["persons"], start["persons"]);
  EXPECT_EQ(undone["chapter"], 0);
  EXPECT_EQ(undone["persons"], start["persons"]);
  EXPECT_EQ(undone["prompt_active"], 0);
  const std::vector<unsigned char> slot = read_bytes(saves / slot_file_name(4));
  ASSERT_EQ(slot.size(), static_cast<std::size_t>(SAVED_GAME_BYTES));
  EXPECT_EQ(slot[SAVED_CHAPTER_OFFSET], 0);
  for (int p = 0; p < 20; ++p) {
    // A person takes four bytes with the step in the third: for person 3, p is 2 and the byte is
    // 10 past the table's start.
    EXPECT_EQ(slot[SAVED_PERSON_TABLE_OFFSET + 4 * p + 2], start["persons"][p]["step"]) << "person " << p + 1;
  }
}

TEST_F(PlayLauncher, AScriptMustBeARegularFile) {
  // A folder cannot be read as text, and /dev/zero would never come to an end; both must be
  // refused before reading.
  for (const std::string& script : {scripts_.path().string(), std::string("/dev/zero")}) {
    const auto run = run_program("vorn2-play", {"--data", game_.data().string(), "--headless", script});
    EXPECT_EQ(run.status, 65) << script;
    EXPECT_NE(run.err.find(script + ": not a regular file"), std::string::npos) << run.err;
  }
}

// The launcher's end is its engine's: a TERM is passed on, and an engine whose
// launcher is killed outright gets one of its own.
TEST_F(PlayLauncher, TheEngineEndsWithItsLauncher) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGKILL}) {
    SCOPED_TRACE(signal);
    // Simulated days, each some milliseconds to run: longer than the test waits.
    std::string days;
    for (int day = 0; day < 1000; ++day) days += "wait 86400\n";
    const std::string long_wait = script(days);
    std::vector<std::string> args{bin_path("vorn2-play"), "--data", game_.data().string(), "--headless", long_wait};
    // These pointers lead into the strings of args, which must not change or go away before the
    // spawn; the list ends with a null pointer, as posix_spawn requires.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t launcher = 0;
    // Spawned directly because the test needs the process id while the launcher is still running.
    ASSERT_EQ(posix_spawn(&launcher, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    // Its engine, once started.
    pid_t engine = 0;
    // Linux lists here the processes started by the launcher's main thread, whose thread id equals
    // its process id.
    const std::string children =
        "/proc/" + std::to_string(launcher) + "/task/" + std::to_string(launcher) + "/children";
    // Waits up to 500 times 10 ms, about five seconds; engine stays 0 while the list is empty.
    for (int tries = 0; tries < 500 && engine == 0; ++tries) {
      std::ifstream(children) >> engine;
      if (engine == 0) usleep(10'000);
    }
    ASSERT_NE(engine, 0);
    usleep(100'000);  // past the engine's start
    ::kill(launcher, signal);
    int status = 0;
    ::waitpid(launcher, &status, 0);
    bool gone = false;
    for (int tries = 0; tries < 500 && !gone; ++tries) {
      // Gone, or a zombie waiting for init to reap it.
      std::ifstream stat("/proc/" + std::to_string(engine) + "/stat");
      std::string pid, name, state;
      // The line begins with the pid, the name in brackets and a state letter. A process that is
      // gone has no such file, so the reading fails and counts as gone.
      gone = !(stat >> pid >> name >> state) || state == "Z";
      if (!gone) usleep(10'000);
    }
    EXPECT_TRUE(gone);
    // SIGKILL cannot be caught, so the launcher has no exit status then. For the others it exits
    // with 128 plus the signal, 143 for SIGTERM.
    if (signal != SIGKILL) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal) << status;
    }
  }
}

}  // namespace
}  // namespace vorn2
