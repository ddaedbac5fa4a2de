#include "frontend/common/host_options.h"

#include <CLI/CLI.hpp>
#include <map>
#include <stdexcept>

namespace vorn2 {

HostOptions parse_host_options(const std::vector<std::string>& args) {
  HostOptions options;
  std::string data = ".";
  std::string saves;
  std::string script;
  CLI::App app{"vorn2 host options", "vorn2"};
  app.add_option("--data", data, "game folder (the DOS current directory)");
  app.add_option("--saves", saves, "folder for saved games (default: the game folder)");
  app.add_option("--headless", script, "run the script instead of opening a window");
  app.add_option("--dos-memory", options.machine.dos_memory_kib, "free DOS memory in KiB")
      ->check(CLI::Range(0, 640));
  app.add_option("--heap", options.machine.heap_bytes, "the program's heap in bytes")
      ->check(CLI::Range(0, 65536));
  app.add_flag("--game-port", options.machine.game_port, "fit a game adapter");
  app.add_option("--scale", options.scale, "whole-number window scale")->check(CLI::Range(0, 16));
  app.add_flag("--fullscreen", options.fullscreen, "start in full screen");
  app.add_flag("--mute", options.mute, "no sound");
  const std::map<std::string, Phosphor> phosphors{
      {"amber", Phosphor::Amber}, {"green", Phosphor::Green}, {"white", Phosphor::White}};
  app.add_option("--phosphor", options.machine.phosphor, "colour of the Hercules monitor: amber, green or white")
      ->transform(CLI::CheckedTransformer(phosphors, CLI::ignore_case));
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    throw std::invalid_argument(e.what());
  }
  options.machine.game_folder = data;
  options.machine.save_folder = saves.empty() ? data : saves;
  if (!script.empty()) options.headless_script = script;
  return options;
}

}  // namespace vorn2
