/*
 * Writes the engine's state as one JSON object, without changing the engine. state_json hands the
 * same JsonObject to three writers in turn, and all of them append to one string, so the order of
 * the calls is the order of the fields. Values are numbers, or arrays built from numbers, so no
 * text needs escaping.
 */
#include "game/state_json.h"

#include <string>

#include "core/story_tables.h"

namespace vorn2 {

namespace {

// Holds the braces and commas of one object: the constructor writes the opening brace and the
// destructor the closing one. The string must outlive the object. Copying is barred because a
// copy's destructor would write a second closing brace.
class JsonObject {
 public:
  explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
  ~JsonObject() { out_ += '}'; }
  JsonObject(const JsonObject&) = delete;
  JsonObject& operator=(const JsonObject&) = delete;

  // Writes the separator and the name, then returns the output string itself. The caller must
  // append exactly one whole value before asking for the next key. Names go out unescaped, so they
  // must be plain identifiers.
  std::string& key(const char* name) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += "\n\"" + std::string(name) + "\":";
    return out_;
  }
  // Flags go through here as well, so they come out as numbers and not as true or false.
  void field(const char* name, long value) { key(name) += std::to_string(value); }

 private:
  std::string& out_;
  bool first_ = true;
};

void byte_array(std::string& out, const std::uint8_t* bytes, int count) {
  out += '[';
  // A null table gives an empty array, so the state can be written before the table is there. The
  // bytes 1, 0 and 5 give [1,0,5].
  for (int i = 0; bytes && i < count; ++i) out += (i ? "," : "") + std::to_string(bytes[i]);
  out += ']';
}

// The story variables of GameState, in the order they are declared.
void story_fields(JsonObject& o, const GameState& g) {
  o.field("chapter", g.chapter);
  o.field("current_person", g.current_person);
  o.field("current_step", g.current_step);
  o.field("current_etat", g.current_etat);
  o.field("persons_met", g.persons_met);
  o.field("last_picture", g.last_picture);
  o.field("last_picture_x", g.last_picture_x);
  o.field("last_picture_y", g.last_picture_y);
  o.field("last_text", g.last_text);
  o.field("remember_picture", g.remember_picture);
  o.field("shown_picture", g.shown_picture);
  o.field("shown_x", g.shown_x);
  o.field("shown_y", g.shown_y);
  o.field("zone_picture_active", g.zone_picture_active);
  o.field("chapter_reloaded", g.chapter_reloaded);
  o.field("prompt_active", g.prompt_active);
  o.field("title_phase", g.title_phase);
  o.field("checkpoint_persons_met", g.checkpoint_persons_met);
  o.field("checkpoint_chapter", g.checkpoint_chapter);
  o.field("checkpoint_person", g.checkpoint_person);
  o.field("checkpoint_last_picture", g.checkpoint_last_picture);
  o.field("checkpoint_last_text", g.checkpoint_last_text);
  o.field("checkpoint_last_x", g.checkpoint_last_x);
  o.field("checkpoint_last_y", g.checkpoint_last_y);
  o.field("record_count", g.record_count);
  o.field("replay_index", g.replay_index);
  o.field("replay_active", g.replay_active);
  o.field("pointer_row", g.pointer_row);
  o.field("pointer_column", g.pointer_column);
}

// The flags, the input record and the persons, from the program's tables.
void table_fields(JsonObject& o, const GameState& g) {
  byte_array(o.key("story_flags"), g.story_flags, FLAG_COUNT);
  byte_array(o.key("checkpoint_flags"), g.checkpoint_flags, FLAG_COUNT);
  // `record`, like `persons` below, is another name for the whole output string, so this array
  // must be closed before the next key is written.
  std::string& record = o.key("input_record");
  record += '[';
  // The count is capped at the record's capacity, to keep the reads inside it. The record_count
  // field still shows the uncapped number, so it can be larger than this array's length.
  for (int i = 0; g.input_record && i < g.record_count && i < INPUT_RECORD_WORDS; ++i) {
    record += (i ? "," : "") + std::to_string(input_record_word(g, i));
  }
  record += ']';
  std::string& persons = o.key("persons");
  persons += '[';
  // Persons are numbered from 1, so the array's element 0 is person 1. Without a person table the
  // array is empty.
  for (int n = 1; g.person_table && n <= PERSON_COUNT; ++n) {
    const PersonRecord p = person_record(g, n);
    persons += (n > 1 ? "," : "") + std::string("\n {\"first_etat\":") + std::to_string(int{p.first_etat()}) +
               ",\"met\":" + std::to_string(int{p.met()}) + ",\"step\":" + std::to_string(int{p.step()}) + '}';
  }
  persons += ']';
}

// The pointer, the text cursor, the keys and the music player.
void device_fields(JsonObject& o, const Engine& e) {
  o.field("pointer_shown", e.display.pointer_shown);
  o.field("colour_table_select", e.display.colour_table_select);
  o.field("text_row", e.text.text_row);
  o.field("text_column", e.text.text_column);
  o.field("text_colour", e.text.text_colour);
  o.field("line_row", e.text.line_row);
  o.field("line_column", e.text.line_column);
  o.field("last_key", e.input.last_key);
  o.field("replay_pause_length", e.input.replay_pause_length);
  o.field("music_playing", e.music.music_playing);
  o.field("music_position", e.music.music_position);
  o.field("music_countdown", e.music.music_countdown);
  o.field("music_duration", e.music.music_duration);
  o.field("music_tempo", e.music.music_tempo);
  o.field("music_octave_base", e.music.music_octave_base);
}

}  // namespace

std::string state_json(const Engine& e) {
  std::string out;
  {
    // The inner block ends the object's life, and so writes its closing brace, before the final
    // newline is added and the string returned.
    JsonObject o(out);
    story_fields(o, e.game);
    table_fields(o, e.game);
    device_fields(o, e);
  }
  out += '\n';
  return out;
}

}  // namespace vorn2
