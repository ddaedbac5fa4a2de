#pragma once
#include <filesystem>
#include <functional>

#include "platform/host.h"

namespace vorn2 {

// A host that also keeps the number of the chapter being played in a file,
// written anew whenever it changes, for a tool that restarts the game where
// its author stands (vorn2-studio watch). The chapter cannot change while the
// program only polls: the host's quiet time is passed on as it is.
class ChapterReport final : public PassingHost {
 public:
  ChapterReport(Host& host, std::filesystem::path file, std::function<int()> chapter);

  void idle(Machine& machine) override;

 private:
  std::filesystem::path file_;
  std::function<int()> chapter_;
  int written_ = -1;
};

}  // namespace vorn2
