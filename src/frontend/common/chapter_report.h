#pragma once
#include <filesystem>
#include <functional>

#include "platform/host.h"

namespace vorn2 {

// A host that also keeps the number of the chapter being played in a file,
// written anew whenever it changes, for a tool that restarts the game where
// its author stands (vorn2-studio watch).
class ChapterReport final : public Host {
 public:
  ChapterReport(Host& host, std::filesystem::path file, std::function<int()> chapter);

  void idle(Machine& machine) override;
  // The chapter cannot change while the program only polls.
  std::uint64_t quiet_until(const Machine& machine) const override { return host_.quiet_until(machine); }
  void busy(Machine& machine) override { host_.busy(machine); }
  void working(Machine& machine) override { host_.working(machine); }
  void terminating(Machine& machine, int status) override { host_.terminating(machine, status); }
  void file_access(Machine& machine, std::string_view name, FileAccess access, bool done) override {
    host_.file_access(machine, name, access, done);
  }

 private:
  Host& host_;
  std::filesystem::path file_;
  std::function<int()> chapter_;
  int written_ = -1;
};

}  // namespace vorn2
