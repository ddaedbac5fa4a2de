// vorn2: the engine on a simulated PC. "vorn2 LETTER MARKER [host options]".
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frontend/common/host_options.h"
#include "frontend/headless/headless_host.h"
#include "frontend/common/pointer_keys.h"
#include "frontend/sdl/sdl_host.h"
#include "startup/program.h"
#include "startup/state_dump.h"

namespace {

constexpr int SCRIPT_ERROR = 65;
constexpr int SOFTWARE_ERROR = 70;

int run(const std::vector<std::string>& program_args, const vorn2::HostOptions& options, vorn2::Host& host,
        const std::function<void(vorn2::Engine&)>& attach) {
  vorn2::Machine machine(options.machine);
  machine.host = &host;
  vorn2::Engine engine(machine);
  attach(engine);
  try {
    vorn2::run_program(engine, program_args);
  } catch (const vorn2::ProgramExit& exit) {
    return exit.status;
  }
}

// The program's own arguments: the first two, unless they are options.
std::size_t program_argument_count(const std::vector<std::string>& all) {
  std::size_t own = 0;
  while (own < all.size() && own < 2 && !all[own].starts_with("--")) ++own;
  return own;
}

int play_in_window(const std::vector<std::string>& program_args, vorn2::HostOptions& options) {
  vorn2::SdlHost host(options);
  host.configure(options.machine);
  return run(program_args, options, host, [&host](vorn2::Engine& engine) {
    host.attach(engine.machine);
    host.choice_pointer = [&engine] { return vorn2::choice_pointer(engine); };
  });
}

int play_headless(const std::vector<std::string>& program_args, vorn2::HostOptions& options) {
  vorn2::HeadlessHost host(vorn2::load_script(*options.headless_script));
  host.configure(options.machine);
  return run(program_args, options, host, [&host](vorn2::Engine& engine) {
    host.attach(engine.machine);
    host.describe_state = [&engine] { return vorn2::state_json(engine); };
  });
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> all(argv + 1, argv + argc);
  const auto own = static_cast<std::ptrdiff_t>(program_argument_count(all));
  const std::vector<std::string> program_args(all.begin(), all.begin() + own);
  const std::vector<std::string> host_args(all.begin() + own, all.end());

  vorn2::HostOptions options;
  if (auto done = vorn2::read_host_options(host_args, options)) return *done;
  const char letter = program_args.empty() || program_args[0].empty() ? 'E' : program_args[0][0];
  options.machine.video_card = vorn2::video_card_for_letter(letter);
  std::error_code ignored;
  std::filesystem::create_directories(options.machine.save_folder, ignored);

  try {
    return options.headless_script ? play_headless(program_args, options) : play_in_window(program_args, options);
  } catch (const vorn2::ScriptError& e) {
    std::fprintf(stderr, "vorn2: %s\n", e.what());
    return SCRIPT_ERROR;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorn2: %s\n", e.what());
    return SOFTWARE_ERROR;
  }
}
