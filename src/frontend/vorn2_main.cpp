// vorn2: the engine on a simulated PC. "vorn2 LETTER MARKER [host options]".
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/common/host_options.h"
#include "frontend/headless/headless_host.h"
#include "frontend/sdl/sdl_host.h"
#include "startup/program.h"
#include "startup/state_dump.h"

namespace {

int run(const std::vector<std::string>& program_args, const vorn2::HostOptions& options,
        vorn2::Host& host, std::function<void(vorn2::Engine&)> attach) {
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

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> all(argv + 1, argv + argc);
  const std::size_t own = std::min<std::size_t>(all.size(), 2);
  const std::vector<std::string> program_args(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(own));
  const std::vector<std::string> host_args(all.begin() + static_cast<std::ptrdiff_t>(own), all.end());

  vorn2::HostOptions options;
  try {
    options = vorn2::parse_host_options(host_args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorn2: %s\n", e.what());
    return 64;
  }
  const char letter = program_args.empty() || program_args[0].empty() ? 'E' : program_args[0][0];
  options.machine.video_card = vorn2::video_card_for_letter(letter);
  std::error_code ignored;
  std::filesystem::create_directories(options.machine.save_folder, ignored);

  try {
    if (!options.headless_script) {
      vorn2::SdlHost host(options);
      host.configure(options.machine);
      return run(program_args, options, host, [&host](vorn2::Engine& engine) { host.attach(engine.machine); });
    }
    vorn2::HeadlessHost host(vorn2::load_script(*options.headless_script));
    host.configure(options.machine);
    return run(program_args, options, host, [&host](vorn2::Engine& engine) {
      host.attach(engine.machine);
      host.describe_state = [&engine] { return vorn2::state_json(engine); };
    });
  } catch (const vorn2::ScriptError& e) {
    std::fprintf(stderr, "vorn2: %s\n", e.what());
    return 65;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorn2: %s\n", e.what());
    return 70;
  }
}
