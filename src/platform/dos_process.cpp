/*
 * Reads and replaces interrupt vectors, and ends the program by an exception.
 */
#include "platform/dos.h"
#include "platform/host.h"

namespace vorn2 {

FarProc dos_get_vector(Machine& m, std::uint8_t number) {
  m.service();
  return m.vectors[number];
}

void dos_set_vector(Machine& m, std::uint8_t number, FarProc proc) {
  m.service();
  m.vectors[number] = proc;
}

void dos_terminate(Machine& m, std::uint8_t status) {
  // The host hears first, as nothing here runs after the throw.
  if (m.host) m.host->terminating(m, status);
  throw ProgramExit{status};
}

}  // namespace vorn2
