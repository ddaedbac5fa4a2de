/*
 * Polls the chapter at each idle call, then passes the call on to the wrapped host, which must
 * outlive this object because only a reference is kept.
 */
#include "frontend/common/chapter_report.h"

#include <fstream>

namespace vorn2 {

ChapterReport::ChapterReport(Host& host, std::filesystem::path file, std::function<int()> chapter)
    : host_(host), file_(std::move(file)), chapter_(std::move(chapter)) {}

void ChapterReport::idle(Machine& machine) {
  const int chapter = chapter_();
  if (chapter != written_) {
    // Written aside and then renamed over the target, so a reader does not meet a half-written
    // number.
    const std::filesystem::path part = file_.string() + ".part";
    std::ofstream(part, std::ios::trunc) << chapter << "\n";
    std::error_code ignored;
    std::filesystem::rename(part, file_, ignored);
    written_ = chapter;
  }
  host_.idle(machine);
}

}  // namespace vorn2
