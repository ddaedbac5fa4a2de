#include <benchmark/benchmark.h>

#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/host.h"

namespace vorn2 {
namespace {

// A host that lets time pass, as the headless host does during a wait.
class WaitingHost final : public Host {
 public:
  void idle(Machine&) override {}
};

// A poll of the keyboard with nothing waiting, which lets the virtual clock
// run on: x_real_time is the simulated seconds that pass per real second.
void BM_ConsolePollWithNothingWaiting(benchmark::State& state) {
  Machine machine({});
  WaitingHost host;
  machine.host = &host;
  int ticks = 0;
  dos_set_vector(machine, 0x1C, FarProc{[](void* count) { ++*static_cast<int*>(count); }, &ticks});
  for (auto _ : state) benchmark::DoNotOptimize(dos_direct_input(machine));
  state.counters["ticks"] = ticks;
  state.counters["x_real_time"] = benchmark::Counter(seconds_from_cycles(machine.now()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConsolePollWithNothingWaiting);

}  // namespace
}  // namespace vorn2
