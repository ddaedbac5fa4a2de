#pragma once
#include <cstdint>

namespace vorn2 {

// The global story variables through which every subsystem meets. Plain data:
// read and written by name. Pointers refer to storage that start-up takes from
// the program's heap; segments name DOS memory blocks.
struct GameState {
  // Story position.
  std::int16_t chapter = 0;
  std::uint8_t current_person = 0;
  std::int16_t current_step = 0;
  std::int16_t current_etat = 0;
  std::uint8_t persons_met = 0;

  // 256 flags, 0 or 1.
  std::uint8_t* story_flags = nullptr;

  // What the screen shows, and what to redraw.
  std::int16_t last_picture = 0;
  std::int16_t last_picture_x = 0;
  std::int16_t last_picture_y = 0;
  std::int16_t last_text = 0;
  std::int16_t remember_picture = 1;
  std::uint8_t shown_picture = 255;
  std::int16_t shown_x = 0;
  std::int16_t shown_y = 0;
  std::uint8_t zone_picture_active = 0;

  // Turn control and shared switches.
  std::uint8_t chapter_reloaded = 0;
  std::uint8_t prompt_active = 0;
  std::uint8_t title_phase = 1;

  // Checkpoint.
  std::uint8_t* checkpoint_flags = nullptr;
  std::uint8_t checkpoint_persons_met = 0;
  std::uint8_t checkpoint_chapter = 0;
  std::uint8_t checkpoint_person = 0;
  std::int16_t checkpoint_last_picture = 0;
  std::int16_t checkpoint_last_text = 0;
  std::int16_t checkpoint_last_x = 0;
  std::int16_t checkpoint_last_y = 0;

  // Input record: 2000 words, little-endian (see input_record_word).
  std::uint8_t* input_record = nullptr;
  std::int16_t record_count = 0;
  std::int16_t replay_index = 0;
  std::int16_t replay_active = 0;

  // Pointer cell.
  std::int16_t pointer_row = 0;
  std::int16_t pointer_column = 0;

  // The four story tables and the picture file buffer, from the heap.
  std::uint8_t* person_table = nullptr;
  std::uint8_t* animation_table = nullptr;
  std::uint8_t* zone_table = nullptr;
  std::uint8_t* etat_table = nullptr;
  std::uint8_t* picture_file_buffer = nullptr;

  // DOS memory blocks, by segment.
  std::uint16_t screen_copy_block = 0;
  std::uint16_t picture_block = 0;
  std::uint16_t text_block = 0;
  std::uint16_t story_stream_block = 0;
};

inline constexpr int FLAG_COUNT = 256;
inline constexpr int TURN_FLAG_COUNT = 20;
inline constexpr int INPUT_RECORD_WORDS = 2000;
inline constexpr int RECORD_LIMIT = 1998;
inline constexpr int PICTURE_FILE_BUFFER_SIZE = 33000;

// Sets story flags 0..19 to 0.
void clear_turn_flags(GameState& game);

std::uint16_t input_record_word(const GameState& game, int index);
void set_input_record_word(GameState& game, int index, std::uint16_t value);

}  // namespace vorn2
