#include "text/error_log.h"

#include "core/engine.h"
#include "platform/dos.h"

namespace vorn2 {

namespace {

constexpr std::uint16_t STANDARD_OUTPUT = 1;

// Standard output is unbuffered and in text mode: each character goes to DOS
// at once, and a line feed goes out as carriage return, line feed.
void put_char(Engine& e, char c) {
  if (c == '\n') put_char(e, '\r');
  const auto byte = static_cast<std::uint8_t>(c);
  dos_write(e.machine, STANDARD_OUTPUT, &byte, 1);
}

void put_text(Engine& e, const char* text) {
  for (; *text != '\0'; ++text) put_char(e, *text);
}

}  // namespace

void log_allocation_failure(Engine& e, const char* table_name) {
  put_text(e, table_name);
  put_text(e, " : errmem\r\n");
  dos_terminate(e.machine, ALLOCATION_FAILURE_STATUS);
}

}  // namespace vorn2
