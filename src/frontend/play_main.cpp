// vorn2-play: the launcher. Picks the display letter, the game folder and the
// save folder, and starts vorn2 with the launcher marker.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "startup/program.h"

extern char** environ;

namespace {

std::filesystem::path own_folder() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path(".") : self.parent_path();
}

// $XDG_DATA_HOME/vorn2/<game>/, falling back to ~/.local/share when it is
// unset or not an absolute path (the base-directory rules ignore a relative one).
std::filesystem::path default_save_folder(const std::filesystem::path& game) {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = ".";
  }
  return base / "vorn2" / std::filesystem::weakly_canonical(game).filename();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Start a vorn2 game", "vorn2-play"};
  std::string display = "E";
  std::string data;
  std::string saves;
  std::string script;
  std::string dos_memory;
  std::string heap;
  std::string scale;
  std::string phosphor;
  bool fullscreen = false;
  bool mute = false;
  bool game_port = false;
  app.add_option("--display", display, "display adapter: E (EGA), C (CGA), A (PC1512), T (Tandy), H (Hercules)")
      ->check(CLI::IsMember({"E", "C", "A", "T", "H"}));
  app.add_option("--data", data, "game folder");
  app.add_option("--saves", saves, "folder for saved games");
  app.add_option("--headless", script, "run a script instead of opening a window");
  app.add_option("--dos-memory", dos_memory, "free DOS memory in KiB");
  app.add_option("--heap", heap, "the program's heap in bytes");
  app.add_option("--scale", scale, "whole-number window scale");
  app.add_option("--phosphor", phosphor, "colour of the Hercules monitor: amber, green or white");
  app.add_flag("--fullscreen", fullscreen, "start in full screen");
  app.add_flag("--mute", mute, "no sound");
  app.add_flag("--game-port", game_port, "fit a game adapter");
  CLI11_PARSE(app, argc, argv);

  if (data.empty()) {
    const auto demo = own_folder() / ".." / "games" / "demo";
    if (!std::filesystem::is_directory(demo)) {
      std::fputs("vorn2-play: give --data GAME_FOLDER (no bundled game in this build)\n", stderr);
      return 64;
    }
    data = demo.string();
  }
  if (saves.empty()) saves = default_save_folder(data).string();
  std::error_code ec;
  std::filesystem::create_directories(saves, ec);
  if (ec) {
    std::fprintf(stderr, "vorn2-play: cannot make the save folder %s: %s\n", saves.c_str(), ec.message().c_str());
    return 73;
  }

  const std::string engine = (own_folder() / "vorn2").string();
  std::vector<std::string> args{engine, display, std::string(vorn2::LAUNCHER_MARKER), "--data", data, "--saves",
                                saves};
  auto forward = [&args](const char* name, const std::string& value) {
    if (!value.empty()) args.insert(args.end(), {name, value});
  };
  forward("--headless", script);
  forward("--dos-memory", dos_memory);
  forward("--heap", heap);
  forward("--scale", scale);
  forward("--phosphor", phosphor);
  if (fullscreen) args.emplace_back("--fullscreen");
  if (mute) args.emplace_back("--mute");
  if (game_port) args.emplace_back("--game-port");

  std::vector<char*> argv_out;
  for (auto& a : args) argv_out.push_back(a.data());
  argv_out.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, engine.c_str(), nullptr, nullptr, argv_out.data(), environ) != 0) {
    std::fprintf(stderr, "vorn2-play: cannot start %s\n", engine.c_str());
    return 71;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return 71;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
