#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/headless/headless_host.h"
#include "game/state_json.h"
#include "platform/adapters/ega_adapter.h"
#include "startup/program.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace vorn2::test {

// Passes everything to the fitted adapter while it counts the writes into its
// memory and keeps a copy of that memory as it was just before the first
// whole-screen block move: the title picture going up over the title texts.
class WatchedAdapter final : public Adapter {
 public:
  static constexpr std::size_t FULL_SCREEN_PLANE_BYTES = 80 * 200;

  explicit WatchedAdapter(std::unique_ptr<Adapter> inner)
      : Adapter(inner->window_base(), inner->window_size()), inner_(std::move(inner)) {}

  std::uint8_t read(std::uint32_t offset) override { return inner_->read(offset); }
  std::vector<std::uint16_t> ports() const override { return inner_->ports(); }
  std::uint8_t port_in(std::uint16_t port) override { return inner_->port_in(port); }
  RgbImage render() const override { return inner_->render(); }
  std::vector<std::uint8_t> vram() const override { return inner_->vram(); }

  const EgaAdapter& ega() const { return dynamic_cast<const EgaAdapter&>(*inner_); }
  const std::vector<std::uint8_t>& before_title() const { return before_title_; }
  std::uint64_t writes() const { return writes_; }

 protected:
  void store(std::uint32_t offset, std::uint8_t value) override {
    ++writes_;
    inner_->write(offset, value);
  }
  void store_block(std::uint32_t offset, const std::uint8_t* src, std::size_t count) override {
    if (count == FULL_SCREEN_PLANE_BYTES && before_title_.empty()) before_title_ = inner_->vram();
    writes_ += count;
    inner_->write_block(offset, src, count);
  }
  bool select_mode(std::uint8_t mode) override { return inner_->set_mode(mode); }
  void out(std::uint16_t port, std::uint8_t value) override { inner_->port_out(port, value); }

 private:
  std::unique_ptr<Adapter> inner_;
  std::vector<std::uint8_t> before_title_;
  std::uint64_t writes_ = 0;
};

// One run of the program in this process, with its own arguments, on a
// machine whose adapter is watched. Every "state" dump also notes how many
// writes had gone into display memory by then.
struct WatchedRun {
  int status = -1;
  std::string out;
  TempFolder folder;
  std::unique_ptr<HeadlessHost> host;
  std::unique_ptr<Machine> machine;
  std::unique_ptr<Engine> engine;
  WatchedAdapter* screen = nullptr;
  std::uint16_t fresh_arena = 0;
  std::vector<std::uint64_t> writes_at_dump;  // one entry per "state" dump, in order

  nlohmann::json state(const std::string& name) const {
    std::ifstream in(folder / name);
    return nlohmann::json::parse(in);
  }
};

struct WatchedOptions {
  std::vector<std::string> args{"E", LAUNCHER_MARKER};
  std::uint32_t dos_memory_kib = MachineConfig{}.dos_memory_kib;
  std::uint32_t heap_bytes = MachineConfig{}.heap_bytes;
  // Runs at every "state" dump, given its number (0 for the first), while the
  // program waits: the test's hand in the world outside the machine.
  std::function<void(std::size_t)> at_dump = {};
};

inline std::unique_ptr<WatchedRun> watched_run(const TestGame& game, const std::string& script,
                                               const WatchedOptions& options = {}) {
  auto run = std::make_unique<WatchedRun>();
  std::ofstream(run->folder / "test.script") << script;
  run->host = std::make_unique<HeadlessHost>(load_script(run->folder / "test.script"));
  MachineConfig config;
  config.game_folder = game.data();
  config.save_folder = game.saves();
  config.dos_memory_kib = options.dos_memory_kib;
  config.heap_bytes = options.heap_bytes;
  run->machine = std::make_unique<Machine>(config);
  Machine& m = *run->machine;
  auto screen = std::make_unique<WatchedAdapter>(std::move(m.video));
  run->screen = screen.get();
  m.video = std::move(screen);
  run->fresh_arena = m.arena_next_segment;
  m.standard_output = [out = &run->out](std::span<const std::uint8_t> bytes) {
    out->append(bytes.begin(), bytes.end());
  };
  run->host->attach(m);
  run->engine = std::make_unique<Engine>(m);
  run->host->describe_state = [r = run.get(), at_dump = options.at_dump] {
    if (at_dump) at_dump(r->writes_at_dump.size());
    r->writes_at_dump.push_back(r->screen->writes());
    return state_json(*r->engine);
  };
  try {
    run_program(*run->engine, options.args);
  } catch (const ProgramExit& exit) {
    run->status = exit.status;
  }
  return run;
}

}  // namespace vorn2::test
