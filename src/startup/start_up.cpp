#include "startup/start_up.h"

#include <string>
#include <string_view>

#include "core/engine.h"
#include "core/story_tables.h"
#include "display/display_driver.h"
#include "display/text_cursor.h"
#include "files/data_files.h"
#include "files/memory_blocks.h"
#include "input/keyboard.h"
#include "input/pointer.h"
#include "music/music_player.h"
#include "picture/pictures.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "story/chapter.h"
#include "text/error_log.h"
#include "text/messages.h"

namespace vorn2 {

namespace {

inline constexpr int MESSAGE_AFTER_TITLE = 8;

// The title page's texts; 83h and 84h are the font's é and è.
constexpr std::string_view TITLE_LINE_1 = "BRUMALIX et TORDESSE";
constexpr std::string_view TITLE_LINE_2 = "pr\x83sentent";
constexpr std::string_view TITLE = "CORALINDE (2)";
constexpr std::string_view SUBTITLE = "OSTRAVELLE";
constexpr std::string_view AUTHOR_LINE = "d'apr\x84s QUINTARD";

std::int16_t centred(std::string_view text) { return static_cast<std::int16_t>((40 - text.size()) / 2); }
std::int16_t right_aligned(std::string_view text) { return static_cast<std::int16_t>(40 - text.size()); }

// A heap allocation of start-up; a table that cannot be had ends the program
// through the error log, naming it.
std::uint8_t* allocate(Engine& e, std::size_t bytes, const char* name) {
  std::uint8_t* p = heap_allocate(e.machine, bytes);
  if (!p) log_allocation_failure(e, name);
  return p;
}

void allocate_tables(Engine& e) {
  GameState& g = e.game;
  g.picture_file_buffer = allocate(e, PICTURE_FILE_BUFFER_SIZE, "picture_file_buffer");
  g.story_flags = allocate(e, FLAG_COUNT, "story_flags");  // the heap hands out zeroed bytes
  g.checkpoint_flags = allocate(e, FLAG_COUNT, "checkpoint_flags");
  g.input_record = allocate(e, 2 * INPUT_RECORD_WORDS, "input_record");
  g.person_table = allocate(e, PERSON_TABLE_BYTES, "Person");
  g.animation_table = allocate(e, ANIMATION_TABLE_BYTES, "Animation");
  g.zone_table = allocate(e, ZONE_TABLE_BYTES, "Zone");
  g.etat_table = allocate(e, ETAT_TABLE_BYTES, "etat");
}

void load_colour_tables(Engine& e, char letter) {
  const std::uint16_t handle = open_data_file(e, colour_tables_file(letter));
  dos_read(e.machine, handle, e.display.colour_tables.data(), COLOUR_TABLES_BYTES);
  dos_close(e.machine, handle);
  // Every driver but the Tandy's reads the colour number from the high nibble.
  if (letter != 'T') {
    for (std::uint8_t& b : e.display.colour_tables) b = static_cast<std::uint8_t>(b << 4);
  }
}

void print_title_texts(Engine& e) {
  set_text_colour(e, 15);
  set_text_cursor(e, 1, 1);
  print_string(e, TITLE_LINE_1);
  set_text_cursor(e, 2, 1);
  print_string(e, TITLE_LINE_2);
  set_text_cursor(e, 11, centred(TITLE));
  set_text_colour(e, 11);
  print_string(e, TITLE);
  set_text_cursor(e, 13, centred(SUBTITLE));
  set_text_colour(e, 11);
  print_string(e, SUBTITLE);
  set_text_colour(e, 14);
  set_text_cursor(e, 20, right_aligned(AUTHOR_LINE));
  print_string(e, AUTHOR_LINE);
}

}  // namespace

void start_up(Engine& e, char display_letter, std::optional<int> first_chapter) {
  allocate_memory_blocks(e);
  load_common_texts(e);
  allocate_tables(e);
  load_colour_tables(e, display_letter);
  enter_graphics(e);
  if (!first_chapter) {
    print_title_texts(e);
    show_title_picture(e);
    for (;;) {
      const std::uint8_t key = wait_input(e);
      if (key == KEY_SPACE || key == KEY_ENTER) break;
    }
    enter_graphics(e);
    show_message(e, MESSAGE_AFTER_TITLE);
    wait_input(e);
  }
  e.game.title_phase = 0;
  home_pointer(e);
  music_install(e);
  // A later first chapter is loaded as a chapter end loads the next one.
  if (first_chapter) e.game.chapter = static_cast<std::int16_t>(*first_chapter);
  load_chapter(e, false);
}

}  // namespace vorn2
