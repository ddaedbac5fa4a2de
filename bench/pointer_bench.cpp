#include <benchmark/benchmark.h>

#include "core/engine.h"
#include "display/display_driver.h"
#include "files/data_files.h"
#include "files/memory_blocks.h"
#include "input/pointer.h"
#include "platform/machine.h"

namespace vorn2 {
namespace {

// An EGA screen in graphics mode with the pointer shown at row 10, column 10.
struct EgaScreen {
  EgaScreen() : engine(machine) {
    select_driver(engine, 'E');
    allocate_memory_blocks(engine);
    enter_graphics(engine);
    engine.game.pointer_row = 10;
    engine.game.pointer_column = 10;
    show_pointer(engine);
  }
  Machine machine{MachineConfig{}};
  Engine engine;
};

// One key press' worth of pointer work: erase, move one cell, paint; right,
// then back left.
void BM_MovePointerEga(benchmark::State& state) {
  EgaScreen s;
  AxisStep horizontal = AxisStep::TowardsEnd;
  for (auto _ : state) {
    move_pointer(s.engine, AxisStep::None, horizontal);
    horizontal = horizontal == AxisStep::TowardsEnd ? AxisStep::TowardsStart : AxisStep::TowardsEnd;
  }
  benchmark::DoNotOptimize(s.engine.game.pointer_column);
}
BENCHMARK(BM_MovePointerEga);

// A diagonal key: two cell steps, each with its erase and paint.
void BM_MovePointerEgaDiagonal(benchmark::State& state) {
  EgaScreen s;
  AxisStep towards = AxisStep::TowardsEnd;
  for (auto _ : state) {
    move_pointer(s.engine, towards, towards);
    towards = towards == AxisStep::TowardsEnd ? AxisStep::TowardsStart : AxisStep::TowardsEnd;
  }
  benchmark::DoNotOptimize(s.engine.game.pointer_row);
}
BENCHMARK(BM_MovePointerEgaDiagonal);

}  // namespace
}  // namespace vorn2
