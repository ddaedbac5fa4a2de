/*
 * Declares chapter loading and the ending, which does not return.
 */
#pragma once

namespace vorn2 {

struct Engine;

void load_chapter(Engine& e, bool keep_persons);
[[noreturn]] void end_game(Engine& e);

}  // namespace vorn2
