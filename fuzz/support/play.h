#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "core/engine.h"
#include "platform/machine.h"
#include "support/guards.h"
#include "support/key_host.h"

namespace vorn2::fuzz {

// One run of the engine in memory: a fresh machine with the card of the
// display letter, on a game folder and a save folder, played by a KeyHost.
struct Play {
  Play(char letter, const std::filesystem::path& game_folder, const std::filesystem::path& save_folder,
       std::vector<KeyBytes> steps);

  char letter;
  Machine machine;
  Engine engine;
  KeyHost host;
  Guards guards;
};

// What start-up does before it draws, with a guard behind every DOS block and
// heap table: the display driver, the four blocks and the eight tables.
void set_up_memory(Play& play);
// The colour-table file's bytes stored as start-up stores them, the screen in
// graphics mode and the pointer at home, as the title leaves them.
void set_up_screen(Play& play, std::span<const std::uint8_t> colour_file);
// The rest of start-up from the given chapter on: the music player, the
// common texts and the chapter's data; then the free memory is guarded.
void start_chapter(Play& play, int chapter);

// Runs `body` until the program ends itself or the host ends the run.
void until_exit(const std::function<void()>& body);

}  // namespace vorn2::fuzz
