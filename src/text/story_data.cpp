#include "text/story_data.h"

#include <algorithm>
#include <string>

#include "core/data_file_names.h"
#include "core/engine.h"
#include "core/story_tables.h"
#include "files/data_files.h"
#include "platform/dos.h"
#include "platform/memory.h"

namespace vorn2 {

namespace {

std::uint8_t* story_stream(Engine& e) { return conventional(e.machine, e.game.story_stream_block, STORY_STREAM_BYTES); }

bool story_data_ended(const TextState& t) { return t.story_position >= t.story_length; }

}  // namespace

void read_story_file(Engine& e) {
  std::string name(STORY_DATA_FILE);
  put_chapter_digit(e, name, digit_position(STORY_DATA_FILE));
  const std::uint16_t handle = open_data_file(e, name);
  const std::uint16_t length = read_data(e, handle, story_stream(e), STORY_STREAM_BYTES);
  dos_close(e.machine, handle);
  TextState& t = e.text;
  t.story_position = 0;
  t.pending_zeros = 0;
  t.story_length = length;
}

std::uint8_t next_story_byte(Engine& e) {
  TextState& t = e.text;
  if (t.pending_zeros > 0) {
    --t.pending_zeros;
    return 0;
  }
  if (story_data_ended(t)) return 0;
  const std::uint8_t* stream = story_stream(e);
  const std::uint8_t b = stream[t.story_position++];
  if (b != 0) return b;
  if (story_data_ended(t)) return 0;  // no count byte after the last zero
  const std::uint8_t n = stream[t.story_position++];
  t.pending_zeros = static_cast<std::uint8_t>(n - 1);
  return 0;
}

void fill_story_table(Engine& e, std::uint8_t* table, int size) {
  // The end test looks at the read position only: zeros still pending when the
  // last token has been taken are never delivered. The position stands still
  // while a run's zeros are delivered, so they are stored in one go.
  TextState& t = e.text;
  for (int i = 0; i < size && !story_data_ended(t);) {
    if (t.pending_zeros > 0) {
      const int zeros = std::min<int>(t.pending_zeros, size - i);
      std::fill_n(table + i, zeros, std::uint8_t{0});
      t.pending_zeros = static_cast<std::uint8_t>(t.pending_zeros - zeros);
      i += zeros;
    } else {
      table[i++] = next_story_byte(e);
    }
  }
}

void load_story_data(Engine& e) {
  read_story_file(e);
  GameState& g = e.game;
  if (g.chapter_reloaded == 1) {
    // The restored Person table stays; its bytes in the stream are passed over.
    for (int i = 0; i < PERSON_TABLE_BYTES && !story_data_ended(e.text); ++i) next_story_byte(e);
  } else {
    fill_story_table(e, g.person_table, PERSON_TABLE_BYTES);
  }
  fill_story_table(e, g.animation_table, ANIMATION_TABLE_BYTES);
  fill_story_table(e, g.zone_table, ZONE_TABLE_BYTES);
  fill_story_table(e, g.etat_table, ETAT_TABLE_BYTES);
}

}  // namespace vorn2
