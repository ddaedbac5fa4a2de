#include "watch.h"

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include "authoring/author_error.h"
#include "authoring/game_builder.h"
#include "frontend/launcher/folders.h"
#include "startup/program.h"

extern char** environ;

namespace vorn2::studio {

namespace fs = std::filesystem;

namespace {

constexpr auto LOOK_EVERY = std::chrono::milliseconds(300);

// Ctrl+C or a kill ends the watch between two looks, so that the game and
// the builds go with it.
volatile std::sig_atomic_t stop_asked = 0;
void ask_stop(int) { stop_asked = 1; }

// The game running in its window, ended when it is replaced.
class Game {
 public:
  Game(const fs::path& data, const fs::path& saves, char letter, int chapter, const fs::path& chapter_file) {
    std::vector<std::string> args{(own_folder() / "vorn2").string(),
                                  std::string(1, letter),
                                  LAUNCHER_MARKER,
                                  "--data",
                                  data.string(),
                                  "--saves",
                                  saves.string(),
                                  "--start-chapter",
                                  std::to_string(chapter),
                                  "--chapter-file",
                                  chapter_file.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
      throw std::runtime_error("cannot start " + args[0]);
    }
  }
  // The window would take SIGTERM for a close and ask its quit prompt; the
  // game's files are written beside and renamed, so a kill loses none.
  ~Game() {
    if (pid_ == 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The exit status once the game has ended.
  std::optional<int> ended() {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = 0;
};

// A folder of its own for the builds and the saves, gone with the watch.
struct WatchFolder {
  WatchFolder() {
    std::string pattern = (fs::temp_directory_path() / "vorn2-watch-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the builds");
    path = pattern;
  }
  ~WatchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  WatchFolder(const WatchFolder&) = delete;
  WatchFolder& operator=(const WatchFolder&) = delete;
  fs::path path;
};

int chapter_in(const fs::path& file) {
  int chapter = 0;
  std::ifstream(file) >> chapter;
  return std::clamp(chapter, 0, 6);
}

}  // namespace

SourceBuilds::SourceBuilds(fs::path source, fs::path builds) : source_(std::move(source)), builds_(std::move(builds)) {}

// Every regular file of the sources with its size and time. An editor makes
// and removes files as it saves, and a folder may be renamed or removed
// while the look walks it: what vanishes is passed over, and the next look
// sees the sources as they then are. Nothing when the source folder is gone.
std::optional<std::string> SourceBuilds::look() const {
  std::error_code ec;
  if (!fs::is_directory(source_, ec)) return std::nullopt;
  std::vector<std::string> files;
  fs::recursive_directory_iterator entry(source_, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && entry != fs::recursive_directory_iterator(); entry.increment(ec)) {
    std::error_code gone;
    if (!entry->is_regular_file(gone)) continue;
    const auto size = entry->file_size(gone);
    const auto time = entry->last_write_time(gone).time_since_epoch().count();
    if (gone) continue;
    files.push_back(entry->path().string() + " " + std::to_string(size) + " " + std::to_string(time));
  }
  std::sort(files.begin(), files.end());
  std::string all;
  for (const std::string& f : files) all += f + "\n";
  return all;
}

std::optional<fs::path> SourceBuilds::rebuild_if_changed() {
  const std::optional<std::string> now = look();
  if (!now) {
    if (!source_gone_) mistake = "watch: the source folder " + source_.string() + " is gone; waiting for it";
    source_gone_ = true;
    return std::nullopt;
  }
  source_gone_ = false;
  if (seen_ == now) return std::nullopt;
  seen_ = now;
  mistake.clear();
  const fs::path out = builds_ / ("game-" + std::to_string(++count_));
  try {
    authoring::write_game(authoring::build_game(source_, {}), out);
  } catch (const std::exception& e) {
    // A mistake of the author's, or a file that vanished under the build.
    mistake = e.what();
    std::error_code ignored;
    fs::remove_all(out, ignored);
    return std::nullopt;
  }
  return out;
}

int watch(const fs::path& source, char letter) {
  WatchFolder folder;
  const fs::path saves = folder.path / "saves";
  const fs::path chapter_file = folder.path / "chapter";
  fs::create_directories(saves);
  SourceBuilds builds(source, folder.path);
  std::optional<Game> game;
  std::optional<fs::path> playing;
  std::signal(SIGINT, ask_stop);
  std::signal(SIGTERM, ask_stop);
  while (!stop_asked) {
    if (const auto built = builds.rebuild_if_changed()) {
      const int chapter = chapter_in(chapter_file);
      game.reset();
      std::error_code ignored;
      if (playing) fs::remove_all(*playing, ignored);
      playing = built;
      game.emplace(*built, saves, letter, chapter, chapter_file);
      std::fprintf(stderr, "vorn2-studio: watch: built %s; playing chapter %d\n", source.c_str(), chapter);
    } else if (!builds.mistake.empty()) {
      std::fprintf(stderr, "vorn2-studio: %s\n", builds.mistake.c_str());
      std::fputs(game ? "vorn2-studio: watch: the last good build plays on\n" : "", stderr);
      builds.mistake.clear();
    }
    if (game) {
      if (const auto status = game->ended()) return *status;
    }
    std::this_thread::sleep_for(LOOK_EVERY);
  }
  return 128 + SIGINT;
}

}  // namespace vorn2::studio
