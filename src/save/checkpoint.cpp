#include <algorithm>
#include <array>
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
  // The person file counts only when it holds what this run's last
  // checkpoint wrote: one another run wrote since (a second run on the same
  // save folder), an earlier run's, another game's or none at all is passed
  // over, and the program's own copy is the checkpoint, with no prompt.
  std::array<std::uint8_t, PERSON_TABLE_BYTES + 1> file{};
  std::uint16_t size = 0;
  if (e.save.person_file_written) {
    const DosResult open = dos_open_read(e.machine, PERSON_FILE);
    if (!open.carry) {
      size = read_data(e, open.value, file.data(), file.size());
      dos_close(e.machine, open.value);
    }
  }
  const auto& own = e.save.checkpoint_persons;
  const bool ours = size == PERSON_TABLE_BYTES && std::equal(own.begin(), own.end(), file.begin());
  std::copy_n(ours ? file.data() : own.data(), PERSON_TABLE_BYTES, g.person_table);
}

}  // namespace vorn2
