/*
 * Runs a conversation as a chain of etats. run_etat shows one etat, lets the player move through
 * its choices and applies the outcome, which sets the current_step and current_etat that talk
 * tests before the next round. The chain ends after a blocked etat, one without choices, a step of
 * 0 or an etat outside the table.
 */
#include "talk/talk.h"

#include "commands/choice_wait.h"
#include "core/engine.h"
#include "core/story_tables.h"
#include "core/zone_roles.h"
#include "display/display_driver.h"
#include "story/pictures_on_screen.h"
#include "story/story_rules.h"
#include "story/zones.h"
#include "text/messages.h"

namespace vorn2 {

namespace {

inline constexpr int LAST_CHOICE = ETAT_CHOICES - 1;

// Clearing the window also removes the etat's own text, so t is printed again before the choice.
void show_choice(Engine& e, int t, int choice) {
  clear_text_window(e);
  show_message(e, t + TEXT_MESSAGE_BASE);
  show_message(e, current_etat_record(e.game).choice_text(choice) + TEXT_MESSAGE_BASE);
}

}  // namespace

void talk(Engine& e) {
  const GameState& g = e.game;
  if (g.persons_met == 0 || g.current_step == 0) return;
  // A talk that would run an etat beyond the table ends there.
  while (valid_etat(g.current_etat) && run_etat(e) && g.current_step != 0) {
  }
}

bool run_etat(Engine& e) {
  GameState& g = e.game;
  int choice = 0;
  bool confirmed = false;
  const bool blocked = etat_blocked(g);
  const EtatSide side = blocked ? EtatSide::Blocked : EtatSide::Open;
  const int t = current_etat_record(g).text(side);
  g.last_text = static_cast<std::int16_t>(t);
  if (t != 0) {
    clear_text_window(e);
    show_message(e, t + TEXT_MESSAGE_BASE);
  }
  const EtatRecord r = current_etat_record(g);
  show_picture(e, r.picture(side), r.x(side), r.y(side));
  // A blocked etat has shown its text and picture by now, but leaves its effects and outcomes
  // unapplied.
  if (blocked) return false;
  apply_entry_effects(g);
  if (current_etat_record(e.game).choice_text(0) != 0) {
    // With no etat text, the window has not been cleared yet.
    if (t == 0) clear_text_window(e);
    show_message(e, current_etat_record(e.game).choice_text(0) + TEXT_MESSAGE_BASE);
    while (!confirmed) {
      wait_for_choice(e, false);
      switch (zone_hit(e)) {
        case ZONE_PREVIOUS_CHOICE: choice = previous_choice(e, choice, t); break;
        case ZONE_NEXT_CHOICE: choice = next_choice(e, choice, t); break;
        case ZONE_CONFIRM:
          confirmed = true;
          clear_text_window(e);
          break;
        default: break;  // the zone test may still have set flag 0 or one of 15..19
      }
    }
  }
  // An etat without choices arrives here with choice still 0: that outcome is applied, and the
  // false result then ends the talk.
  apply_choice(g, choice);
  return confirmed;
}

int previous_choice(Engine& e, int choice, int t) {
  if (choice == 0) return 0;
  if (current_etat_record(e.game).choice_text(choice - 1) == 0) return choice;
  show_choice(e, t, choice - 1);
  return choice - 1;
}

int next_choice(Engine& e, int choice, int t) {
  // Tested first, so that choice + 1 below stays within the etat's choices.
  if (choice >= LAST_CHOICE) return choice;
  if (current_etat_record(e.game).choice_text(choice + 1) == 0) return choice;
  show_choice(e, t, choice + 1);
  return choice + 1;
}

}  // namespace vorn2
