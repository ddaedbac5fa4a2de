#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/common/video_card.h"
#include "platform/machine.h"

namespace vorn2 {

// The options of the host, given after the program's own two arguments.
struct HostOptions {
  MachineConfig machine;
  std::optional<std::filesystem::path> headless_script;
  int scale = 0;  // 0: fit the window
  bool fullscreen = false;
  bool mute = false;
};

// Parses the host options; throws std::invalid_argument with a message for
// the user when they cannot be read.
HostOptions parse_host_options(const std::vector<std::string>& args);

}  // namespace vorn2
