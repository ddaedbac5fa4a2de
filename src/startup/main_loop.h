/*
 * Declares the turn loop, which never returns, and its chapter-end test.
 */
#pragma once

namespace vorn2 {

struct Engine;

[[noreturn]] void main_loop(Engine& e);
bool check_chapter_end(Engine& e);

}  // namespace vorn2
