#pragma once

namespace vorn2 {

class Machine;

// The world outside the simulated PC: a window or a headless script.
class Host {
 public:
  virtual ~Host() = default;
  // A console poll found nothing waiting. The host may put keys into the
  // keyboard buffer, let time pass, present the screen, or end the run by
  // throwing ProgramExit.
  virtual void idle(Machine& machine) = 0;
  // The program is working between polls: called from every platform service
  // while interrupts are on, outside the tick. The host may present the screen
  // or collect events (a window must stay responsive during long work), or end
  // the run by throwing ProgramExit; it must not let time pass.
  virtual void busy(Machine& /*machine*/) {}
  // The program is ending with `status`; called before the unwinding starts.
  virtual void terminating(Machine& /*machine*/, int /*status*/) {}
};

}  // namespace vorn2
