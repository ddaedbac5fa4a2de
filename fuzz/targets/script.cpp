// The headless script: parse_script must read any text or refuse it with a ScriptError.
#include "frontend/headless/script.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    vorn2::parse_script(std::string(reinterpret_cast<const char*>(data), size), "/fuzz/test.script");
  } catch (const vorn2::ScriptError&) {
  }
  return 0;
}
