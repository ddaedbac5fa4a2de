#pragma once
#include <cstdint>
#include <string_view>

namespace vorn2 {

class Machine;

// How the program went at a file: to read it or to create it.
enum class FileAccess { Read, Create };

// The world outside the simulated PC: a window or a headless script.
class Host {
 public:
  virtual ~Host() = default;
  // A console poll found nothing waiting. The host may put keys into the
  // keyboard buffer, let time pass, present the screen, or end the run by
  // throwing ProgramExit.
  virtual void idle(Machine& machine) = 0;
  // The machine time before which idle() would do nothing at all (no key, no
  // time, no screen, no file, no error): the polls before then may pass in
  // one step, each still costing its simulated time. 0 when every call counts.
  virtual std::uint64_t quiet_until(const Machine& /*machine*/) const { return 0; }
  // The program is working between polls: called from every platform service
  // while interrupts are on, outside the tick. The host may present the screen
  // or collect events (a window must stay responsive during long work), or end
  // the run by throwing ProgramExit; it must not let time pass.
  virtual void busy(Machine& /*machine*/) {}
  // In real time, the program has worked for a slice of the wall clock
  // (REAL_TIME_SLICE) without a tick: a host whose events run only while the
  // program sleeps (a browser tab) may sleep a moment here, as at a tick, so
  // that no stretch of work holds it for long.
  virtual void working(Machine& /*machine*/) {}
  // The program is ending with `status`; called before the unwinding starts.
  virtual void terminating(Machine& /*machine*/, int /*status*/) {}
  // The program opened or created the file `name` (`done`), or could not: a
  // host can tell the player which file it was and where it was looked for.
  virtual void file_access(Machine& /*machine*/, std::string_view /*name*/, FileAccess /*access*/, bool /*done*/) {}
};

// A host that passes every call on to another: the base of one that adds to
// a few of them, so that none it does not change is left out.
class PassingHost : public Host {
 public:
  explicit PassingHost(Host& host) : host_(host) {}
  void idle(Machine& machine) override { host_.idle(machine); }
  std::uint64_t quiet_until(const Machine& machine) const override { return host_.quiet_until(machine); }
  void busy(Machine& machine) override { host_.busy(machine); }
  void working(Machine& machine) override { host_.working(machine); }
  void terminating(Machine& machine, int status) override { host_.terminating(machine, status); }
  void file_access(Machine& machine, std::string_view name, FileAccess access, bool done) override {
    host_.file_access(machine, name, access, done);
  }

 protected:
  Host& host_;
};

}  // namespace vorn2
