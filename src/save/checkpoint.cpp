#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/engine.h"
#include "core/story_tables.h"
#include "files/data_files.h"
#include "platform/dos.h"
#include "save/saved_games.h"

namespace vorn2 {

namespace {

// The story variables a checkpoint keeps, each beside its kept copy; the
// chapter is kept in a byte.
template <typename Copy>
void checkpoint_fields(GameState& g, Copy copy) {
  copy(g.persons_met, g.checkpoint_persons_met);
  copy(g.chapter, g.checkpoint_chapter);
  copy(g.current_person, g.checkpoint_person);
  copy(g.last_picture, g.checkpoint_last_picture);
  copy(g.last_text, g.checkpoint_last_text);
  copy(g.last_picture_x, g.checkpoint_last_x);
  copy(g.last_picture_y, g.checkpoint_last_y);
}

}  // namespace

void take_checkpoint(Engine& e) {
  GameState& g = e.game;
  std::copy_n(g.story_flags, FLAG_COUNT, g.checkpoint_flags);
  checkpoint_fields(g, [](auto& live, auto& kept) { kept = static_cast<std::remove_cvref_t<decltype(kept)>>(live); });
  std::copy_n(g.person_table, PERSON_TABLE_BYTES, e.save.checkpoint_persons.data());
  // A person file that cannot be written whole is passed over silently.
  const DosResult create = dos_create(e.machine, PERSON_FILE);
  bool written = false;
  if (!create.carry) {
    const DosResult write = dos_write(e.machine, create.value, g.person_table, PERSON_TABLE_BYTES);
    written = !write.carry && write.value == PERSON_TABLE_BYTES;
    written = !dos_close(e.machine, create.value).carry && written;
  }
  e.save.person_file_written = written;
  g.replay_index = 0;
  g.record_count = 0;
}

void restore_checkpoint(Engine& e) {
  GameState& g = e.game;
  std::copy_n(g.checkpoint_flags, FLAG_COUNT, g.story_flags);
  checkpoint_fields(g, [](auto& live, const auto& kept) { live = kept; });
  // A person file this run did not write is an earlier run's, or another
  // game's, or none at all: the program's own copy is the checkpoint then.
  if (!e.save.person_file_written) {
    std::copy_n(e.save.checkpoint_persons.data(), PERSON_TABLE_BYTES, g.person_table);
    return;
  }
  const std::uint16_t h = open_data_file(e, std::string(PERSON_FILE));
  read_data(e, h, g.person_table, PERSON_TABLE_BYTES);
  dos_close(e.machine, h);
}

}  // namespace vorn2
