/*
 * Checks the launch arguments, ending the program early if either is wrong, then resets the story
 * position and replay counters before start-up and the endless main loop.
 */
#include "startup/program.h"

#include "display/display_driver.h"
#include "platform/dos.h"
#include "startup/main_loop.h"
#include "startup/start_up.h"

namespace vorn2 {

namespace {

// Only the prefix counts: "V2x" passes, while "V" fails the size test before arg[1] is read.
bool has_launcher_marker(const std::string& arg) {
  return arg.size() >= 2 && arg[0] == LAUNCHER_MARKER[0] && arg[1] == LAUNCHER_MARKER[1];
}

}  // namespace

void run_program(Engine& e, std::span<const std::string> args, std::optional<int> first_chapter) {
  // Only the first character of the first argument counts, compared by code.
  const char letter = args.empty() || args[0].empty() ? '\0' : args[0][0];
  if (!select_driver(e, letter)) dos_terminate(e.machine, EARLY_END_STATUS);
  if (args.size() < 2 || !has_launcher_marker(args[1])) dos_terminate(e.machine, EARLY_END_STATUS);

  GameState& g = e.game;
  g.replay_active = 0;
  g.chapter_reloaded = 0;
  g.current_person = 0;
  // start_up overwrites this only when first_chapter is given.
  g.chapter = 0;
  g.current_etat = 0;
  g.current_step = 0;
  g.replay_index = 0;
  g.record_count = 0;

  start_up(e, letter, first_chapter);
  main_loop(e);
}

}  // namespace vorn2
