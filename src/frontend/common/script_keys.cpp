/*
 * Expands the key lines of a script into a flat list of presses, one entry for each repetition.
 */
#include "frontend/common/script_keys.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace vorn2 {

std::vector<KeyBytes> script_keys(const std::filesystem::path& script) {
  // Only a regular file is a script: a device would never end.
  std::error_code ec;
  const auto status = std::filesystem::status(script, ec);
  // A missing file passes this test and is reported by the failed open below.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    throw std::runtime_error(script.string() + ": not a regular file");
  }
  std::ifstream in(script, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + script.string());
  std::vector<KeyBytes> keys;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string verb;
    std::string name;
    int count = 1;
    if (!(words >> verb >> name) || verb != "key") continue;
    // A failed read has overwritten `count`, so the default is set again.
    if (!(words >> count)) count = 1;
    const std::optional<KeyBytes> key = key_bytes(name);
    // An unknown key name, or a count of zero or less, adds nothing.
    for (int n = 0; key && n < count; ++n) keys.push_back(*key);
  }
  return keys;
}

}  // namespace vorn2
