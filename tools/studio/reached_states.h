#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "core/game_state.h"
#include "core/story_tables.h"

namespace vorn2::studio {

// A state of the story search as it is kept: the flags as bits, what play
// changes of the persons, and where the player stands. Its 64 bytes have no
// padding, so that they are its value.
struct PackedState {
  std::array<std::uint64_t, FLAG_COUNT / 64> flags{};  // bit f % 64 of word f / 64: flag f set
  std::array<std::uint8_t, PERSON_COUNT> steps{};
  // Bit n - 1: person n met by play (the met byte 1 where the chapter's own
  // table has another value; play only ever sets it to 1).
  std::uint32_t met_in_play = 0;
  std::int16_t current_step = 0;
  std::int16_t current_etat = 0;
  std::uint8_t current_person = 0;
  std::uint8_t persons_met = 0;
  std::uint8_t shown_picture = 0;
  std::int8_t choice = 0;  // the choice on screen in an etat's choice loop, or -1 in the main loop

  bool operator==(const PackedState&) const = default;
};
static_assert(sizeof(PackedState) == 64, "no padding");

// The states a search has reached, each once, in the order reached. They are
// found again through an open-addressing table of their indexes, beside
// which a byte of each one's hash spares most comparisons of whole states.
class ReachedStates {
 public:
  // Adds `s` unless it is there already; true when it was added.
  bool insert(const PackedState& s);
  std::size_t size() const { return states_.size(); }
  const PackedState& operator[](std::size_t i) const { return states_[i]; }

 private:
  void grow();

  std::deque<PackedState> states_;    // no reallocation as it grows
  std::vector<std::uint32_t> slots_;  // index + 1 of a state, 0 for none; a power of two long
  std::vector<std::uint8_t> tags_;    // for each slot taken, a byte of its state's hash
};

}  // namespace vorn2::studio
