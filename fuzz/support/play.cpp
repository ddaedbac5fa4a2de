/*
 * Builds one engine run on a simulated machine and brings it in stages to the state a target wants
 * to exercise. A target constructs a Play, then calls the set-up stages it needs inside
 * until_exit, memory before screen before chapter. The stages communicate only through the Play's
 * engine and guards: set_up_memory selects the driver, and set_up_screen then fills that display's
 * colour tables.
 */
#include "support/play.h"

#include <algorithm>

#include "core/story_tables.h"
#include "display/display_driver.h"
#include "files/data_files.h"
#include "files/memory_blocks.h"
#include "frontend/common/host_options.h"
#include "input/pointer.h"
#include "music/music_player.h"
#include "story/chapter.h"
#include "text/messages.h"

namespace vorn2::fuzz {

namespace {

MachineConfig config_of(char letter, const std::filesystem::path& game_folder,
                        const std::filesystem::path& save_folder) {
  MachineConfig config;
  config.game_folder = game_folder;
  config.save_folder = save_folder;
  config.video_card = video_card_for_letter(letter);
  return config;
}

}  // namespace

Play::Play(char display_letter, const std::filesystem::path& game_folder, const std::filesystem::path& save_folder,
           std::vector<KeyBytes> steps)
    : letter(display_letter),
      machine(config_of(display_letter, game_folder, save_folder)),
      engine(machine),
      host(std::move(steps)),
      guards(machine) {
  // The machine keeps the address of a member, so a Play must stay where it was built: a copy's
  // machine would still point at the old host.
  machine.host = &host;
  machine.standard_output = [](std::span<const std::uint8_t>) {};
}

void set_up_memory(Play& play) {
  Engine& e = play.engine;
  // Selected first, because the first two block sizes are read from e.display.
  select_driver(e, play.letter);
  GameState& g = e.game;
  Guards& guards = play.guards;
  g.screen_copy_block = guards.allocate_block(e, e.display.screen_copy_size);
  g.picture_block = guards.allocate_block(e, e.display.picture_block_size);
  g.text_block = guards.allocate_block(e, TEXT_BLOCK_PARAGRAPHS);
  g.story_stream_block = guards.allocate_block(e, STORY_STREAM_PARAGRAPHS);
  g.picture_file_buffer = guards.allocate_table(e, PICTURE_FILE_BUFFER_SIZE, "picture_file_buffer");
  g.story_flags = guards.allocate_table(e, FLAG_COUNT, "story_flags");
  g.checkpoint_flags = guards.allocate_table(e, FLAG_COUNT, "checkpoint_flags");
  g.input_record = guards.allocate_table(e, 2 * INPUT_RECORD_WORDS, "input_record");
  g.person_table = guards.allocate_table(e, PERSON_TABLE_BYTES, "Person");
  g.animation_table = guards.allocate_table(e, ANIMATION_TABLE_BYTES, "Animation");
  g.zone_table = guards.allocate_table(e, ZONE_TABLE_BYTES, "Zone");
  g.etat_table = guards.allocate_table(e, ETAT_TABLE_BYTES, "etat");
}

void set_up_screen(Play& play, std::span<const std::uint8_t> colour_file) {
  Engine& e = play.engine;
  auto& tables = e.display.colour_tables;
  std::fill(tables.begin(), tables.end(), std::uint8_t{0});
  // A short file leaves zeros behind it and a long one is cut at the table's size.
  std::copy_n(colour_file.begin(), std::min(colour_file.size(), tables.size()), tables.begin());
  // Every driver but the Tandy's reads the colour number from the high nibble.
  if (play.letter != 'T') {
    // The old high nibble is lost: 2Ch becomes C0h.
    for (std::uint8_t& b : tables) b = static_cast<std::uint8_t>(b << 4);
  }
  enter_graphics(e);
  e.game.title_phase = 0;
  home_pointer(e);
}

void start_chapter(Play& play, int chapter) {
  Engine& e = play.engine;
  music_install(e);
  // Guarded before the loads below, so they already run against guarded memory.
  play.guards.guard_free_memory();
  load_common_texts(e);
  // load_chapter is not passed the number, so it is set beforehand.
  e.game.chapter = static_cast<std::int16_t>(chapter);
  load_chapter(e, false);
}

// Other exceptions pass through to the caller.
void until_exit(const std::function<void()>& body) {
  try {
    body();
  } catch (const ProgramExit&) {
  }
}

}  // namespace vorn2::fuzz
