#include "save/saved_games.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/dos.h"
#include "core/engine.h"
#include "core/story_tables.h"
#include "files/data_files.h"

namespace vorn2 {

namespace {
constexpr std::string_view PERSON_FILE = "perstmp.dat";
}  // namespace

void take_checkpoint(Engine& e) {
  GameState& g = e.game;
  std::copy_n(g.story_flags, FLAG_COUNT, g.checkpoint_flags);
  g.checkpoint_persons_met = g.persons_met;
  g.checkpoint_chapter = static_cast<std::uint8_t>(g.chapter & 0xFF);
  g.checkpoint_person = g.current_person;
  g.checkpoint_last_picture = g.last_picture;
  g.checkpoint_last_text = g.last_text;
  g.checkpoint_last_x = g.last_picture_x;
  g.checkpoint_last_y = g.last_picture_y;
  // A person file that cannot be created is passed over; the next
  // restore_checkpoint then asks for the disk until it opens.
  const DosResult create = dos_create(e.machine, PERSON_FILE);
  if (!create.carry) {
    dos_write(e.machine, create.value, g.person_table, PERSON_TABLE_BYTES);
    dos_close(e.machine, create.value);
  }
  g.replay_index = 0;
  g.record_count = 0;
}

void restore_checkpoint(Engine& e) {
  GameState& g = e.game;
  std::copy_n(g.checkpoint_flags, FLAG_COUNT, g.story_flags);
  g.persons_met = g.checkpoint_persons_met;
  g.chapter = g.checkpoint_chapter;
  g.current_person = g.checkpoint_person;
  g.last_picture = g.checkpoint_last_picture;
  g.last_text = g.checkpoint_last_text;
  g.last_picture_x = g.checkpoint_last_x;
  g.last_picture_y = g.checkpoint_last_y;
  const std::uint16_t h = open_data_file(e, std::string(PERSON_FILE));
  read_data(e, h, g.person_table, PERSON_TABLE_BYTES);
  dos_close(e.machine, h);
}

}  // namespace vorn2
