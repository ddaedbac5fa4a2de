#pragma once
#include <cstdint>

#include "core/game_state.h"
#include "core/story_records.h"

namespace vorn2 {

inline constexpr int PERSON_COUNT = 20;
inline constexpr int ANIMATION_COUNT = 12;
inline constexpr int ZONE_COUNT = 12;
inline constexpr int ETAT_COUNT = 110;

inline constexpr int PERSON_TABLE_BYTES = PERSON_COUNT * PERSON_SIZE;           // 80
inline constexpr int ANIMATION_TABLE_BYTES = ANIMATION_COUNT * ANIMATION_SIZE;  // 336
inline constexpr int ZONE_TABLE_BYTES = ZONE_COUNT * ZONE_SIZE;                 // 168
inline constexpr int ETAT_TABLE_BYTES = ETAT_COUNT * ETAT_SIZE;                 // 11880

// The story data fills the four tables one after another, in this order.
inline constexpr int PERSON_TABLE_OFFSET = 0;
inline constexpr int ANIMATION_TABLE_OFFSET = PERSON_TABLE_OFFSET + PERSON_TABLE_BYTES;
inline constexpr int ZONE_TABLE_OFFSET = ANIMATION_TABLE_OFFSET + ANIMATION_TABLE_BYTES;
inline constexpr int ETAT_TABLE_OFFSET = ZONE_TABLE_OFFSET + ZONE_TABLE_BYTES;
inline constexpr int STORY_TABLES_BYTES = ETAT_TABLE_OFFSET + ETAT_TABLE_BYTES;

// Pictures: 0 none, 1..49 a frame of the chapter picture file, 50..61 an animation.
inline constexpr int LAST_FRAME_PICTURE = 49;
inline constexpr int ANIMATION_BASE = 50;
inline constexpr int LAST_PICTURE_NUMBER = ANIMATION_BASE + ANIMATION_COUNT - 1;
// Person n's portrait is frame n, drawn in the panel here.
inline constexpr std::int16_t PORTRAIT_X = 6;
inline constexpr std::int16_t PORTRAIT_Y = 144;
// A flag effect v sets flag v below 50 and clears flag v - 50 from 50 on.
inline constexpr int FLAG_CLEAR_BASE = 50;
inline constexpr int LAST_SETTABLE_FLAG = FLAG_CLEAR_BASE - 1;
// A person's step of 99 ends the chapter; steps 1..98 run the person's etats.
inline constexpr int STEP_CHAPTER_END = 99;
inline constexpr int LAST_TALK_STEP = STEP_CHAPTER_END - 1;
// Chapters run 0..6; the last one ends the game by drawing this frame at (0, 0).
inline constexpr int LAST_CHAPTER = 6;
inline constexpr int GAME_END_FRAME = 13;

// Record n of a table: person n is 1..20, animation k 0..11, zone z 1..12, etat i 0..109.
template <typename Byte>
PersonView<Byte> person_in(Byte* table, int n) {
  return {table + (n - 1) * PERSON_SIZE};
}
template <typename Byte>
AnimationView<Byte> animation_in(Byte* table, int k) {
  return {table + k * ANIMATION_SIZE};
}
template <typename Byte>
ZoneView<Byte> zone_in(Byte* table, int z) {
  return {table + (z - 1) * ZONE_SIZE};
}
template <typename Byte>
EtatView<Byte> etat_in(Byte* table, int i) {
  return {table + i * ETAT_SIZE};
}

// The four tables of a chapter as one span of STORY_TABLES_BYTES, in the
// order the story data fills them.
template <typename Byte>
struct StoryTablesView {
  Byte* bytes;
  PersonView<Byte> person(int n) const { return person_in(bytes + PERSON_TABLE_OFFSET, n); }
  AnimationView<Byte> animation(int k) const { return animation_in(bytes + ANIMATION_TABLE_OFFSET, k); }
  ZoneView<Byte> zone(int z) const { return zone_in(bytes + ZONE_TABLE_OFFSET, z); }
  EtatView<Byte> etat(int i) const { return etat_in(bytes + ETAT_TABLE_OFFSET, i); }
};
using StoryTables = StoryTablesView<const std::uint8_t>;
using StoryTablesWriter = StoryTablesView<std::uint8_t>;

// The records of the engine's tables. Only persons change during play, so
// only a writable game state hands out a writable person.
inline bool valid_person(int n) { return n >= 1 && n <= PERSON_COUNT; }
inline PersonRecord person_record(const GameState& g, int n) {
  return person_in<const std::uint8_t>(g.person_table, n);
}
inline PersonWriter person_record(GameState& g, int n) { return person_in(g.person_table, n); }
inline AnimationRecord animation_record(const GameState& g, int k) {
  return animation_in<const std::uint8_t>(g.animation_table, k);
}
inline ZoneRecord zone_record(const GameState& g, int z) { return zone_in<const std::uint8_t>(g.zone_table, z); }
inline bool valid_etat(int index) { return index >= 0 && index < ETAT_COUNT; }
inline EtatRecord etat_record(const GameState& g, int i) { return etat_in<const std::uint8_t>(g.etat_table, i); }

// A flag effect: 0 nothing, 1..49 sets that flag, 50..255 clears flag v - 50.
inline void apply_flag_effect(std::uint8_t* flags, std::uint8_t v) {
  if (v == 0) return;
  if (v < FLAG_CLEAR_BASE) {
    flags[v] = 1;
  } else {
    flags[v - FLAG_CLEAR_BASE] = 0;
  }
}

// A required flag: 0 asks nothing, v names a flag that must be set.
inline bool required_flag_holds(const std::uint8_t* flags, std::uint8_t v) { return v == 0 || flags[v] != 0; }

}  // namespace vorn2
