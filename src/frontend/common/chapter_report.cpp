/*
 * Asks for the chapter at each idle call, and hands the call to the wrapped host afterwards.
 */
#include "frontend/common/chapter_report.h"

#include <string>

#include "platform/new_file.h"

namespace vorn2 {

ChapterReport::ChapterReport(Host& host, std::filesystem::path file, std::function<int()> chapter)
    : PassingHost(host), file_(std::move(file)), chapter_(std::move(chapter)) {}

void ChapterReport::idle(Machine& machine) {
  const int chapter = chapter_();
  // written_ starts at -1, so a first chapter of 0 is written too.
  if (chapter != written_) {
    write_file_safely(file_, std::to_string(chapter) + "\n");
    written_ = chapter;
  }
  host_.idle(machine);
}

}  // namespace vorn2
