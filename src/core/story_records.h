#pragma once
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "core/little_endian.h"

namespace vorn2 {

// The four story records in their stored byte layout, which is the same in
// memory, in the story data and (for persons) in the saved games. Each view
// reads its fields over the record's bytes; a view over writable bytes also
// writes them, and a view over const bytes cannot.

template <typename Byte>
concept WritableBytes = !std::is_const_v<Byte>;

// What every view has: its bytes, and whether they are all zero.
template <typename Byte, int Size>
struct RecordBytes {
  static constexpr int SIZE = Size;
  Byte* bytes;
  bool empty() const {
    return std::all_of(bytes, bytes + SIZE, [](std::uint8_t b) { return b == 0; });
  }
};

// Person: 4 bytes, the fourth not used.
template <typename Byte>
struct PersonView : RecordBytes<Byte, 4> {
  std::uint8_t first_etat() const { return this->bytes[FIRST_ETAT]; }
  std::uint8_t met() const { return this->bytes[MET]; }
  std::uint8_t step() const { return this->bytes[STEP]; }
  // The etat that the person's step runs.
  int talk_etat() const { return first_etat() + step() - 1; }

  void set_first_etat(std::uint8_t v) const requires WritableBytes<Byte> { this->bytes[FIRST_ETAT] = v; }
  void set_met(std::uint8_t v) const requires WritableBytes<Byte> { this->bytes[MET] = v; }
  void set_step(std::uint8_t v) const requires WritableBytes<Byte> { this->bytes[STEP] = v; }

 private:
  static constexpr int FIRST_ETAT = 0;
  static constexpr int MET = 1;
  static constexpr int STEP = 2;
};

inline constexpr int ANIMATION_MAX_FRAMES = 5;

// Animation: 28 bytes, bytes 1 and 7 not used.
template <typename Byte>
struct AnimationView : RecordBytes<Byte, 28> {
  std::uint8_t frame_count() const { return this->bytes[FRAME_COUNT]; }
  // Frame i (0..4) and where it is drawn.
  std::uint8_t frame(int i) const { return this->bytes[FRAMES + i]; }
  std::int16_t x(int i) const { return read_le16(this->bytes + X_POSITIONS + 2 * i); }
  std::int16_t y(int i) const { return read_le16(this->bytes + Y_POSITIONS + 2 * i); }

  void set_frame_count(std::uint8_t v) const requires WritableBytes<Byte> { this->bytes[FRAME_COUNT] = v; }
  void set_frame(int i, std::uint8_t n, int x, int y) const requires WritableBytes<Byte> {
    this->bytes[FRAMES + i] = n;
    write_le16(this->bytes + X_POSITIONS + 2 * i, x);
    write_le16(this->bytes + Y_POSITIONS + 2 * i, y);
  }

 private:
  static constexpr int FRAME_COUNT = 0;
  static constexpr int FRAMES = 2;
  static constexpr int X_POSITIONS = 8;
  static constexpr int Y_POSITIONS = 18;
};

inline constexpr int ZONE_VALUES = 5;

// Zone: 14 bytes, the last not used.
template <typename Byte>
struct ZoneView : RecordBytes<Byte, 14> {
  // The rectangle, inclusive, in pixels.
  std::int16_t left() const { return read_le16(this->bytes + LEFT); }
  std::int16_t top() const { return read_le16(this->bytes + TOP); }
  std::int16_t right() const { return read_le16(this->bytes + RIGHT); }
  std::int16_t bottom() const { return read_le16(this->bytes + BOTTOM); }
  bool contains(int x, int y) const { return left() <= x && x <= right() && top() <= y && y <= bottom(); }
  // Value slot 0..4: the persons of the meeting zone, the picture (or text) of a picture zone.
  std::uint8_t value(int slot) const { return this->bytes[VALUES + slot]; }

  void set_area(int left, int top, int right, int bottom) const requires WritableBytes<Byte> {
    write_le16(this->bytes + LEFT, left);
    write_le16(this->bytes + TOP, top);
    write_le16(this->bytes + RIGHT, right);
    write_le16(this->bytes + BOTTOM, bottom);
  }
  void set_value(int slot, std::uint8_t v) const requires WritableBytes<Byte> { this->bytes[VALUES + slot] = v; }

 private:
  static constexpr int LEFT = 0;
  static constexpr int TOP = 2;
  static constexpr int RIGHT = 4;
  static constexpr int BOTTOM = 6;
  static constexpr int VALUES = 8;
};

inline constexpr int ETAT_REQUIRED_FLAGS = 5;
inline constexpr int ETAT_ENTRY_EFFECTS = 5;
inline constexpr int ETAT_CHOICES = 3;
inline constexpr int CHOICE_CONDITIONS = 5;
inline constexpr int CHOICE_OUTCOME_PAIRS = 4;
inline constexpr int CHOICE_EFFECTS = 5;

// What an etat shows: its open side, or its blocked side when a required flag is clear.
enum class EtatSide { Open, Blocked };

// Etat: 108 bytes, bytes 5, 23, 27, 43 and 107 not used.
template <typename Byte>
struct EtatView : RecordBytes<Byte, 108> {
  std::uint8_t required_flag(int i) const { return this->bytes[REQUIRED_FLAGS + i]; }
  std::uint8_t text(EtatSide s) const { return this->bytes[s == EtatSide::Open ? OPEN_TEXT : BLOCKED_TEXT]; }
  std::uint8_t picture(EtatSide s) const { return this->bytes[s == EtatSide::Open ? OPEN_PICTURE : BLOCKED_PICTURE]; }
  // Where a single-frame picture is drawn.
  std::int16_t x(EtatSide s) const { return read_le16(this->bytes + position_at(s)); }
  std::int16_t y(EtatSide s) const { return read_le16(this->bytes + position_at(s) + 2); }
  std::uint8_t entry_effect(int i) const { return this->bytes[ENTRY_EFFECTS + i]; }
  // Choice c (0..2): its text (0: no such choice), its conditions, its
  // outcome as pair k (0..3) when the conditions hold (`met`) or fail, its effects.
  std::uint8_t choice_text(int c) const { return this->bytes[CHOICE_TEXTS + c]; }
  std::uint8_t choice_condition(int c, int i) const { return this->bytes[condition_at(c, i)]; }
  std::uint8_t outcome_person(bool met, int c, int k) const { return this->bytes[pair_at(met, c, k)]; }
  std::uint8_t outcome_step(bool met, int c, int k) const { return this->bytes[pair_at(met, c, k) + 1]; }
  std::uint8_t choice_effect(int c, int i) const { return this->bytes[effect_at(c, i)]; }

  void set_required_flag(int i, std::uint8_t v) const requires WritableBytes<Byte> {
    this->bytes[REQUIRED_FLAGS + i] = v;
  }
  void set_text(EtatSide s, std::uint8_t v) const requires WritableBytes<Byte> {
    this->bytes[s == EtatSide::Open ? OPEN_TEXT : BLOCKED_TEXT] = v;
  }
  void set_picture(EtatSide s, std::uint8_t v) const requires WritableBytes<Byte> {
    this->bytes[s == EtatSide::Open ? OPEN_PICTURE : BLOCKED_PICTURE] = v;
  }
  void set_position(EtatSide s, int x, int y) const requires WritableBytes<Byte> {
    write_le16(this->bytes + position_at(s), x);
    write_le16(this->bytes + position_at(s) + 2, y);
  }
  void set_entry_effect(int i, std::uint8_t v) const requires WritableBytes<Byte> {
    this->bytes[ENTRY_EFFECTS + i] = v;
  }
  void set_choice_text(int c, std::uint8_t v) const requires WritableBytes<Byte> { this->bytes[CHOICE_TEXTS + c] = v; }
  void set_choice_condition(int c, int i, std::uint8_t v) const requires WritableBytes<Byte> {
    this->bytes[condition_at(c, i)] = v;
  }
  void set_outcome(bool met, int c, int k, std::uint8_t person, std::uint8_t step) const requires WritableBytes<Byte> {
    this->bytes[pair_at(met, c, k)] = person;
    this->bytes[pair_at(met, c, k) + 1] = step;
  }
  void set_choice_effect(int c, int i, std::uint8_t v) const requires WritableBytes<Byte> {
    this->bytes[effect_at(c, i)] = v;
  }

 private:
  static constexpr int REQUIRED_FLAGS = 0;
  static constexpr int OPEN_TEXT = 6;
  static constexpr int OPEN_PICTURE = 7;
  static constexpr int BLOCKED_TEXT = 8;
  static constexpr int BLOCKED_PICTURE = 9;
  static constexpr int OPEN_POSITION = 10;     // x, then y
  static constexpr int BLOCKED_POSITION = 14;  // x, then y
  static constexpr int ENTRY_EFFECTS = 18;
  static constexpr int CHOICE_TEXTS = 24;
  static constexpr int CHOICE_CONDITIONS_AT = 28;  // five a choice
  static constexpr int OUTCOMES_MET = 44;          // four (person, step) pairs a choice
  static constexpr int OUTCOMES_FAILED = 68;       // four (person, step) pairs a choice
  static constexpr int CHOICE_EFFECTS_AT = 92;     // five a choice

  static int position_at(EtatSide s) { return s == EtatSide::Open ? OPEN_POSITION : BLOCKED_POSITION; }
  static int condition_at(int c, int i) { return CHOICE_CONDITIONS_AT + CHOICE_CONDITIONS * c + i; }
  static int pair_at(bool met, int c, int k) {
    return (met ? OUTCOMES_MET : OUTCOMES_FAILED) + 2 * CHOICE_OUTCOME_PAIRS * c + 2 * k;
  }
  static int effect_at(int c, int i) { return CHOICE_EFFECTS_AT + CHOICE_EFFECTS * c + i; }
};

using PersonRecord = PersonView<const std::uint8_t>;
using PersonWriter = PersonView<std::uint8_t>;
using AnimationRecord = AnimationView<const std::uint8_t>;
using AnimationWriter = AnimationView<std::uint8_t>;
using ZoneRecord = ZoneView<const std::uint8_t>;
using ZoneWriter = ZoneView<std::uint8_t>;
using EtatRecord = EtatView<const std::uint8_t>;
using EtatWriter = EtatView<std::uint8_t>;

inline constexpr int PERSON_SIZE = PersonRecord::SIZE;
inline constexpr int ANIMATION_SIZE = AnimationRecord::SIZE;
inline constexpr int ZONE_SIZE = ZoneRecord::SIZE;
inline constexpr int ETAT_SIZE = EtatRecord::SIZE;

}  // namespace vorn2
