#pragma once
#include <cstdint>

#include "core/game_state.h"

namespace vorn2 {

inline constexpr int PERSON_COUNT = 20;
inline constexpr int PERSON_SIZE = 4;
inline constexpr int ANIMATION_COUNT = 12;
inline constexpr int ANIMATION_SIZE = 28;
inline constexpr int ZONE_COUNT = 12;
inline constexpr int ZONE_SIZE = 14;
inline constexpr int ETAT_COUNT = 110;
inline constexpr int ETAT_SIZE = 108;

inline constexpr int PERSON_TABLE_BYTES = PERSON_COUNT * PERSON_SIZE;        // 80
inline constexpr int ANIMATION_TABLE_BYTES = ANIMATION_COUNT * ANIMATION_SIZE;  // 336
inline constexpr int ZONE_TABLE_BYTES = ZONE_COUNT * ZONE_SIZE;              // 168
inline constexpr int ETAT_TABLE_BYTES = ETAT_COUNT * ETAT_SIZE;              // 11880

inline constexpr int ANIMATION_BASE = 50;
inline constexpr int LAST_PICTURE_NUMBER = 61;
inline constexpr int FLAG_CLEAR_BASE = 50;
inline constexpr int STEP_CHAPTER_END = 99;
inline constexpr int ANIMATION_MAX_FRAMES = 5;

inline std::int16_t read_le16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

// Views of one record of each table, in its stored byte layout.
struct PersonRecord {
  std::uint8_t* bytes;
  std::uint8_t& first_etat() const { return bytes[0]; }
  std::uint8_t& met() const { return bytes[1]; }
  std::uint8_t& step() const { return bytes[2]; }
};

struct AnimationRecord {
  const std::uint8_t* bytes;
  std::uint8_t frame_count() const { return bytes[0]; }
  std::uint8_t frame(int i) const { return bytes[2 + i]; }
  std::int16_t x(int i) const { return read_le16(bytes + 8 + 2 * i); }
  std::int16_t y(int i) const { return read_le16(bytes + 18 + 2 * i); }
};

struct ZoneRecord {
  const std::uint8_t* bytes;
  std::int16_t left() const { return read_le16(bytes + 0); }
  std::int16_t top() const { return read_le16(bytes + 2); }
  std::int16_t right() const { return read_le16(bytes + 4); }
  std::int16_t bottom() const { return read_le16(bytes + 6); }
  std::uint8_t value(int slot) const { return bytes[8 + slot]; }
};

struct EtatRecord {
  const std::uint8_t* bytes;
  std::uint8_t required_flag(int i) const { return bytes[i]; }
  std::uint8_t open_text() const { return bytes[6]; }
  std::uint8_t open_picture() const { return bytes[7]; }
  std::uint8_t blocked_text() const { return bytes[8]; }
  std::uint8_t blocked_picture() const { return bytes[9]; }
  std::int16_t open_x() const { return read_le16(bytes + 10); }
  std::int16_t open_y() const { return read_le16(bytes + 12); }
  std::int16_t blocked_x() const { return read_le16(bytes + 14); }
  std::int16_t blocked_y() const { return read_le16(bytes + 16); }
  std::uint8_t entry_effect(int i) const { return bytes[18 + i]; }
  std::uint8_t choice_text(int c) const { return bytes[24 + c]; }
  std::uint8_t choice_condition(int c, int i) const { return bytes[28 + 5 * c + i]; }
  // Pair k (0..3) of choice c's outcome when its conditions hold or fail.
  std::uint8_t outcome_person(bool met, int c, int k) const { return bytes[(met ? 44 : 68) + 8 * c + 2 * k]; }
  std::uint8_t outcome_step(bool met, int c, int k) const { return bytes[(met ? 44 : 68) + 8 * c + 2 * k + 1]; }
  std::uint8_t choice_effect(int c, int i) const { return bytes[92 + 5 * c + i]; }
};

// Person n (1..20); nothing for a number outside the table.
inline bool valid_person(int n) { return n >= 1 && n <= PERSON_COUNT; }
inline PersonRecord person_record(const GameState& g, int n) {
  return {g.person_table + (n - 1) * PERSON_SIZE};
}
inline AnimationRecord animation_record(const GameState& g, int index) {
  return {g.animation_table + index * ANIMATION_SIZE};
}
inline ZoneRecord zone_record(const GameState& g, int zone) {
  return {g.zone_table + (zone - 1) * ZONE_SIZE};
}
inline bool valid_etat(int index) { return index >= 0 && index < ETAT_COUNT; }
inline EtatRecord etat_record(const GameState& g, int index) {
  return {g.etat_table + index * ETAT_SIZE};
}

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
inline bool required_flag_holds(const std::uint8_t* flags, std::uint8_t v) {
  return v == 0 || flags[v] != 0;
}

}  // namespace vorn2
