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
#include "check_game.h"
#include "frontend/launcher/folders.h"
#include "game/game.h"
#include "platform/new_file.h"

extern char** environ;

namespace vorn2::studio {

namespace fs = std::filesystem;

namespace {

constexpr auto LOOK_EVERY = std::chrono::milliseconds(300);

// Ctrl+C or a kill ends the watch between two looks, so that the game and
// the builds go with it.
volatile std::sig_atomic_t stop_asked = 0;
void ask_stop(int) { stop_asked = 1; }

// What a game window of the watch is started with.
struct WindowStart {
  fs::path data;
  fs::path saves;
  char letter = 'E';
  fs::path chapter_file;
  fs::path record;                 // the session, as a headless script
  std::optional<fs::path> replay;  // the session before, played first
  fs::path notice;                 // the watch's mistakes, shown over the picture
};

// The game running in its window, ended when it is replaced.
class Window {
 public:
  explicit Window(const WindowStart& w) {
    std::vector<std::string> args{engine_program().string()};
    for (const std::string& a : program_arguments(w.letter)) args.push_back(a);
    const std::vector<std::string> options{
        "--data",         w.data.string(),         "--saves",  w.saves.string(),  "--start-chapter", "0",
        "--chapter-file", w.chapter_file.string(), "--record", w.record.string(), "--notice",        w.notice.string()};
    args.insert(args.end(), options.begin(), options.end());
    if (w.replay) args.insert(args.end(), {"--replay", w.replay->string()});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
      throw std::runtime_error("cannot start " + args[0]);
    }
  }
  // The window would take SIGTERM for a close and ask its quit prompt; the
  // game's files are written beside and renamed, so a kill loses none, and
  // the recording is written line by line.
  ~Window() {
    if (pid_ == 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The exit status once the game has ended.
  std::optional<int> ended() {
    int status = 0;
    // WNOHANG makes this return at once while the game still runs, so the watch loop never blocks
    // here.
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
    pid_ = 0;
    // A game killed by a signal reports as a shell would: signal 11 gives 139.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = 0;
};

// A folder of its own for the builds and the saves, gone with the watch.
struct WatchFolder {
  WatchFolder() {
    std::string pattern = (fs::temp_directory_path() / "vorn2-watch-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real folder name only after this
    // call.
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

// The check of a build; sources that change under it (an editor saving)
// give the fault as its one finding, and the next look builds again.
CheckResult checked_build(const fs::path& source) {
  try {
    return check(source, {});
  } catch (const std::exception& e) {
    CheckResult fault;
    fault.findings = {e.what()};
    return fault;
  }
}

int chapter_in(const fs::path& file) {
  int chapter = 0;
  std::ifstream(file) >> chapter;
  // A missing or unreadable file gives 0, and a 9 would become 6.
  return std::clamp(chapter, 0, 6);
}

// The notice is put in place whole, so that the game never reads half of it.
void write_notice(const fs::path& file, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  std::string error;
  if (!write_file_safely(file, text, &error)) {
    std::fprintf(stderr, "vorn2-studio: watch: cannot write %s: %s\n", file.c_str(), error.c_str());
  }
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
    if (!source_gone_) mistakes = {"watch: the source folder " + source_.string() + " is gone; waiting for it"};
    source_gone_ = true;
    return std::nullopt;
  }
  source_gone_ = false;
  if (seen_ == now) return std::nullopt;
  seen_ = now;
  mistakes.clear();
  const fs::path out = builds_ / ("game-" + std::to_string(++count_));
  try {
    authoring::write_game(authoring::build_game(source_, {}), out);
    return out;
  } catch (const authoring::AuthorError& e) {
    const auto* several = dynamic_cast<const authoring::AuthorErrors*>(&e);
    mistakes = several ? several->lines : std::vector<std::string>{e.what()};
  } catch (const std::exception& e) {
    mistakes = {e.what()};  // a file that vanished under the build
  }
  std::error_code ignored;
  fs::remove_all(out, ignored);
  return std::nullopt;
}

std::vector<std::string> notice_lines(const std::vector<std::string>& mistakes, std::size_t width) {
  std::vector<std::string> lines;
  for (const std::string& mistake : mistakes) {
    std::string line;
    std::size_t from = 0;
    while (from < mistake.size()) {
      std::size_t space = mistake.find(' ', from);
      if (space == std::string::npos) space = mistake.size();
      const std::string word = mistake.substr(from, space - from);
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        lines.push_back(line);
        line = "  ";
      }
      line += (line.empty() || line == "  " ? "" : " ") + word;
      from = space + 1;
    }
    lines.push_back(line);
  }
  return lines;
}

int watch(const fs::path& source, char letter) {
  constexpr std::size_t NOTICE_WIDTH = 76;  // characters a line over the picture
  WatchFolder folder;
  WindowStart start;
  start.saves = folder.path / "saves";
  start.chapter_file = folder.path / "chapter";
  start.notice = folder.path / "notice";
  start.letter = letter;
  fs::create_directories(start.saves);
  write_notice(start.notice, {});
  SourceBuilds builds(source, folder.path);
  std::optional<Window> window;
  std::optional<fs::path> playing;
  int sessions = 0;
  std::signal(SIGINT, ask_stop);
  std::signal(SIGTERM, ask_stop);
  while (!stop_asked) {
    if (const auto built = builds.rebuild_if_changed()) {
      // The build checked: its findings over the picture of the game it starts.
      const CheckResult checked = checked_build(source);
      for (const std::string& line : checked.findings) std::fprintf(stderr, "vorn2-studio: %s\n", line.c_str());
      write_notice(start.notice, notice_lines(checked.findings, NOTICE_WIDTH));
      // The session so far, played again in the new game: the same point of
      // the same chapter, with what the chapters before it set.
      if (window) start.replay = start.record;
      window.reset();
      std::error_code ignored;
      if (playing) fs::remove_all(*playing, ignored);
      playing = built;
      start.data = *built;
      start.record = folder.path / ("session-" + std::to_string(++sessions) + ".script");
      window.emplace(start);
      std::fprintf(stderr, "vorn2-studio: watch: built %s; playing on at chapter %d\n", source.c_str(),
                   chapter_in(start.chapter_file));
    } else if (!builds.mistakes.empty()) {
      for (const std::string& line : builds.mistakes) std::fprintf(stderr, "vorn2-studio: %s\n", line.c_str());
      std::fputs(window ? "vorn2-studio: watch: the last good build plays on\n" : "", stderr);
      write_notice(start.notice, notice_lines(builds.mistakes, NOTICE_WIDTH));
      builds.mistakes.clear();
    }
    if (window) {
      if (const auto status = window->ended()) return *status;
    }
    std::this_thread::sleep_for(LOOK_EVERY);
  }
  return 128 + SIGINT;
}

}  // namespace vorn2::studio
