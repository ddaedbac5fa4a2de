#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/common/host_options.h"
#include "frontend/headless/headless_host.h"
#include "game/state_json.h"
#include "startup/program.h"
#include "support/temp_folder.h"

namespace vorn2::test {

// One run of the whole program in this process, on a game folder, driven by
// a headless script. The machine and the engine stay for inspection.
struct HeadlessRun {
  int status = -1;
  std::vector<std::uint8_t> out;       // what the program wrote to standard output
  std::unique_ptr<TempFolder> folder;  // the script and its dumps
  std::unique_ptr<HeadlessHost> host;
  std::unique_ptr<Machine> machine;
  std::unique_ptr<Engine> engine;

  // A dump that the script wrote with "state NAME".
  nlohmann::json state(const std::string& name) const {
    std::ifstream in(*folder / name);
    return nlohmann::json::parse(in);
  }
  std::filesystem::path file(const std::string& name) const { return *folder / name; }
};

// The headless host with each of its calls passed on, but for the moments
// it is quiet: every poll of a wait is made one by one.
class EveryPoll final : public PassingHost {
 public:
  using PassingHost::PassingHost;
  std::uint64_t quiet_until(const Machine&) const override { return 0; }
};

struct RunOptions {
  char letter = 'E';
  std::uint32_t dos_memory_kib = MachineConfig{}.dos_memory_kib;
  std::uint32_t heap_bytes = MachineConfig{}.heap_bytes;
  // Where the game's files are read from, in place of the game folder.
  std::vector<std::shared_ptr<const GameSource>> sources = {};
  // Files copied into the script's folder first (a disk the script puts in).
  std::vector<std::filesystem::path> beside_script = {};
  // Runs before each state dump is taken: what happens beside the run while
  // it waits there (another run on the same save folder).
  std::function<void()> before_state = {};
  // Every poll made one by one, none passed in one step.
  bool every_poll = false;
};

inline HeadlessRun run_headless(const std::filesystem::path& data, const std::filesystem::path& saves,
                                const std::string& script, const RunOptions& options = {}) {
  HeadlessRun run;
  run.folder = std::make_unique<TempFolder>();
  for (const auto& file : options.beside_script) std::filesystem::copy_file(file, *run.folder / file.filename());
  const auto script_file = *run.folder / "test.script";
  std::ofstream(script_file) << script;
  run.host = std::make_unique<HeadlessHost>(load_script(script_file));
  MachineConfig config;
  config.game_folder = data;
  config.game_sources = options.sources;
  config.save_folder = saves;
  config.dos_memory_kib = options.dos_memory_kib;
  config.heap_bytes = options.heap_bytes;
  config.video_card = video_card_for_letter(options.letter);
  run.host->configure(config);
  run.machine = std::make_unique<Machine>(config);
  run.machine->standard_output = [out = &run.out](std::span<const std::uint8_t> bytes) {
    out->insert(out->end(), bytes.begin(), bytes.end());
  };
  run.host->attach(*run.machine);
  EveryPoll every_poll(*run.host);
  if (options.every_poll) run.machine->host = &every_poll;
  run.engine = std::make_unique<Engine>(*run.machine);
  Engine* engine = run.engine.get();
  run.host->describe_state = [engine, before = options.before_state] {
    if (before) before();
    return state_json(*engine);
  };
  const std::vector<std::string> args{std::string(1, options.letter), LAUNCHER_MARKER};
  try {
    run_program(*run.engine, args);
  } catch (const ProgramExit& exit) {
    run.status = exit.status;
  }
  run.machine->host = run.host.get();
  return run;
}

}  // namespace vorn2::test
