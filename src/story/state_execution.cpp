/*
 * Runs a talk with the current person as a chain of etats. For each one, run_etat tests the
 * required flags, shows text and picture, applies the entry effects and lets the player pick a
 * choice. Then apply_choice changes persons and flags and moves current_step and current_etat on.
 * The talk loop reads those two to decide whether another etat follows.
 */
#include "story/state_execution.h"

#include <array>

#include "display/display_driver.h"
#include "input/command_keys.h"
#include "startup/engine.h"
#include "story/story_tables.h"
#include "story/zones.h"
#include "text/messages.h"

namespace vorn2 {

namespace {

inline constexpr int TEXT_MESSAGE_BASE = 11;
inline constexpr int ZONE_PREVIOUS_CHOICE = 1;
inline constexpr int ZONE_NEXT_CHOICE = 2;
inline constexpr int ZONE_CONFIRM = 6;
// Choices are numbered 0 to 2.
inline constexpr int LAST_CHOICE = 2;

// The etat record at current_etat, read afresh at every use so that an undo
// during the choice loop takes effect. An index outside the table reads as an
// empty etat: open, no text, no picture, no choice, no outcome.
EtatRecord current(const Engine& e) {
  // Static because the record returned only points at these bytes.
  static const std::array<std::uint8_t, ETAT_SIZE> empty{};
  if (!valid_etat(e.game.current_etat)) return {empty.data()};
  return etat_record(e.game, e.game.current_etat);
}

// Tests five bytes from `first` on, each a flag number; 0 stands for no condition, so five zeros
// hold.
bool flags_hold(const std::uint8_t* flags, const EtatRecord& r, int first) {
  for (int i = 0; i < 5; ++i) {
    const std::uint8_t v = r.bytes[first + i];
    if (v != 0 && flags[v] == 0) return false;
  }
  return true;
}

void show_choice(Engine& e, int t, int choice) {
  clear_text_window(e);
  show_message(e, t + TEXT_MESSAGE_BASE);
  show_message(e, current(e).choice_text(choice) + TEXT_MESSAGE_BASE);
}

}  // namespace

// Goes on only after a confirmed choice: a blocked etat, or one without choices, returns 0 and
// ends the talk. The step is tested after the run because apply_choice may have set it to 0.
void talk(Engine& e) {
  const GameState& g = e.game;
  if (g.persons_met == 0 || g.current_step == 0) return;
  // A talk that would run an etat beyond the table ends there.
  while (valid_etat(g.current_etat) && run_etat(e) == 1 && g.current_step != 0) {
  }
}

int run_etat(Engine& e) {
  GameState& g = e.game;
  int choice = 0;
  int confirmed = 0;
  const bool blocked = etat_blocked(e) == 1;
  const int t = blocked ? current(e).blocked_text() : current(e).open_text();
  // Stored even when 0, so an etat without text clears the remembered one.
  g.last_text = static_cast<std::int16_t>(t);
  if (t != 0) {
    clear_text_window(e);
    show_message(e, t + TEXT_MESSAGE_BASE);
  }
  const EtatRecord r = current(e);
  if (blocked) {
    show_picture(e, r.blocked_picture(), r.blocked_x(), r.blocked_y());
    return 0;
  }
  show_picture(e, r.open_picture(), r.open_x(), r.open_y());
  // Comes after the blocked test, so an etat cannot open itself by its own effects.
  apply_entry_effects(e);
  if (current(e).choice_text(0) != 0) {
    // With an etat text the window was already cleared above, and clearing again would wipe that
    // text.
    if (t == 0) clear_text_window(e);
    show_message(e, current(e).choice_text(0) + TEXT_MESSAGE_BASE);
    while (confirmed == 0) {
      wait_for_choice(e, 0);
      switch (zone_hit(e)) {
        case ZONE_PREVIOUS_CHOICE: choice = previous_choice(e, choice, t); break;
        case ZONE_NEXT_CHOICE: choice = next_choice(e, choice, t); break;
        case ZONE_CONFIRM:
          confirmed = 1;
          clear_text_window(e);
          break;
        default: break;  // the zone test may still have set flag 0 or one of 15..19
      }
    }
  }
  // Also reached without any choice text; choice 0 then carries the etat's outcome.
  apply_choice(e, choice);
  return confirmed;
}

int etat_blocked(Engine& e) { return flags_hold(e.game.story_flags, current(e), 0) ? 0 : 1; }

void apply_entry_effects(Engine& e) {
  for (int i = 0; i < 5; ++i) apply_flag_effect(e.game.story_flags, current(e).entry_effect(i));
}

// Returns the choice now selected, unchanged at the first one or when the slot before it has no
// text.
int previous_choice(Engine& e, int choice, int t) {
  if (choice == 0) return 0;
  if (current(e).choice_text(choice - 1) == 0) return choice;
  show_choice(e, t, choice - 1);
  return choice - 1;
}

// Moves one slot at a time, so an empty slot 1 also keeps slot 2 out of reach.
int next_choice(Engine& e, int choice, int t) {
  if (choice >= LAST_CHOICE) return choice;
  if (current(e).choice_text(choice + 1) == 0) return choice;
  show_choice(e, t, choice + 1);
  return choice + 1;
}

void apply_choice(Engine& e, int c) {
  GameState& g = e.game;
  const EtatRecord r = current(e);
  // The conditions of choice c start at byte 28 + 5 * c: choice 1 uses bytes 33 to 37. They are
  // tested before the choice's effects, which could change the answer.
  const bool met = flags_hold(g.story_flags, r, 28 + 5 * c);
  for (int k = 0; k < 4; ++k) {
    const int p = r.outcome_person(met, c, k);
    if (valid_person(p)) person_record(g, p).step() = r.outcome_step(met, c, k);
  }
  for (int i = 0; i < 5; ++i) apply_flag_effect(g.story_flags, r.choice_effect(c, i));
  if (valid_person(g.current_person)) {
    const PersonRecord p = person_record(g, g.current_person);
    g.current_step = p.step();
    // Steps count from 1: with first_etat 12, step 3 leads to etat 14.
    g.current_etat = static_cast<std::int16_t>(p.first_etat() + g.current_step - 1);
  }
}

}  // namespace vorn2
