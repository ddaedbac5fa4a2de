#pragma once
#include <span>
#include <string>

#include "core/engine.h"
#include "platform/machine.h"
#include "startup/program.h"

namespace vorn2::test {

// Runs the program in this process to its end; its exit status.
inline int program_status(Engine& engine, std::span<const std::string> args) {
  try {
    run_program(engine, args);
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
}

}  // namespace vorn2::test
