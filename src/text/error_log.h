#pragma once

namespace vorn2 {

struct Engine;

inline constexpr int ALLOCATION_FAILURE_STATUS = 104;

// Writes "<name> : errmem" and a line end to standard output and ends the program.
[[noreturn]] void log_allocation_failure(Engine& e, const char* table_name);

}  // namespace vorn2
