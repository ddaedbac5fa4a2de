/*
 * Applies the story's rules to GameState and its tables. An etat's required flags decide whether
 * it is open; its entry effects change flags, and the choice taken moves persons to new steps and
 * changes more flags. follow_person then turns the current person's step into the next
 * current_etat. The zone rules read and write the same flag table.
 */
#include "story/story_rules.h"

#include <array>
#include <utility>

#include "core/zone_roles.h"

namespace vorn2 {

namespace {

bool conditions_hold(const GameState& g, const EtatRecord& r, int choice) {
  for (int i = 0; i < CHOICE_CONDITIONS; ++i) {
    if (!required_flag_holds(g.story_flags, r.choice_condition(choice, i))) return false;
  }
  return true;
}

}  // namespace

EtatRecord current_etat_record(const GameState& g) {
  // Static, so the pointer given to the record stays valid after the return.
  static const std::array<std::uint8_t, ETAT_SIZE> empty{};
  if (!valid_etat(g.current_etat)) return {empty.data()};
  return etat_record(g, g.current_etat);
}

bool etat_blocked(const GameState& g) {
  const EtatRecord r = current_etat_record(g);
  for (int i = 0; i < ETAT_REQUIRED_FLAGS; ++i) {
    if (!required_flag_holds(g.story_flags, r.required_flag(i))) return true;
  }
  return false;
}

void apply_entry_effects(GameState& g) {
  for (int i = 0; i < ETAT_ENTRY_EFFECTS; ++i) apply_flag_effect(g.story_flags, current_etat_record(g).entry_effect(i));
}

bool choice_conditions_hold(const GameState& g, int choice) {
  return conditions_hold(g, current_etat_record(g), choice);
}

void apply_choice(GameState& g, int c) {
  const EtatRecord r = current_etat_record(g);
  // Judged before the effects below, which may change the very flags the conditions read.
  const bool met = conditions_hold(g, r, c);
  for (int k = 0; k < CHOICE_OUTCOME_PAIRS; ++k) {
    const int p = r.outcome_person(met, c, k);
    if (valid_person(p)) person_record(g, p).set_step(r.outcome_step(met, c, k));
  }
  for (int i = 0; i < CHOICE_EFFECTS; ++i) apply_flag_effect(g.story_flags, r.choice_effect(c, i));
  // Comes last, because an outcome above may have given the current person a new step.
  if (valid_person(g.current_person)) follow_person(g, g.current_person);
}

bool chapter_over(const GameState& g) {
  for (int n = 1; n <= PERSON_COUNT; ++n) {
    if (person_record(g, n).step() == STEP_CHAPTER_END) return true;
  }
  return false;
}

void follow_person(GameState& g, int p) {
  const PersonRecord person = person_record(std::as_const(g), p);
  g.current_step = person.step();
  g.current_etat = static_cast<std::int16_t>(person.talk_etat());
}

// For p 5 and direction +1, k goes from 4 to 5, so person 6 is tested first. The loop ends on a
// person with a step or at the table's edge, and the last line tells the two apart. p must be a
// valid person: k stops only on meeting end exactly.
int nearest_person_to_talk(const GameState& g, int p, int direction) {
  int k = p - 1;  // record indexes 0..19
  const int end = direction < 0 ? 0 : PERSON_COUNT - 1;
  while (k != end) {
    k += direction;
    if (person_record(g, k + 1).step() != 0) break;
  }
  return person_record(g, k + 1).step() != 0 ? k + 1 : 0;
}

int meet_zone_persons(GameState& g) {
  const ZoneRecord meet = zone_record(g, ZONE_MEET);
  int first = 0;
  for (int slot = 0; slot < ZONE_VALUES; ++slot) {
    const int p = meet.value(slot);
    if (!valid_person(p)) continue;
    const PersonWriter person = person_record(g, p);
    // A person already met keeps its step, so a second meeting cannot set its story back.
    if (person.met() != 0) continue;
    person.set_met(1);
    person.set_step(1);
    g.current_step = 1;
    if (slot == 0) {
      g.current_person = static_cast<std::uint8_t>(p);
      g.current_etat = person.first_etat();
      first = p;
    }
  }
  return first;
}

bool zone_live(const GameState& g, int zone) {
  // Live until set_zone_flags marks it used on the first hit.
  if (zone == ZONE_MEET) return g.story_flags[MEET_USED_FLAG] == 0;
  if (zone >= FIRST_PICTURE_ZONE) return g.story_flags[picture_zone_open_flag(zone)] != 0;
  return true;
}

void set_zone_flags(GameState& g, int zone) {
  if (zone == ZONE_MEET) {
    g.story_flags[MEET_USED_FLAG] = 1;
  } else if (zone >= FIRST_PICTURE_ZONE) {
    g.story_flags[picture_zone_chosen_flag(zone)] = 1;
  }
}

}  // namespace vorn2
