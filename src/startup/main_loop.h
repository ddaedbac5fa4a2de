#pragma once

namespace vorn2 {

struct Engine;

[[noreturn]] void main_loop(Engine& e);
int check_chapter_end(Engine& e);

}  // namespace vorn2
