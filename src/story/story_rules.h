#pragma once

#include "core/game_state.h"
#include "core/story_tables.h"

namespace vorn2 {

// The rules of the story over the game state and the story tables, with
// nothing drawn: the engine and the story checker's search both play by them.

// The etat record at current_etat, read afresh at every use so that an undo
// during the choice loop takes effect. An index outside the table reads as an
// empty etat: open, no text, no picture, no choice, no outcome.
EtatRecord current_etat_record(const GameState& g);
// True when one of the current etat's five required flags is not set.
bool etat_blocked(const GameState& g);
void apply_entry_effects(GameState& g);
// The outcome of choice `choice` of the current etat (met or not by its
// conditions) to the persons' steps and the flags, then the talk position of
// the current person.
void apply_choice(GameState& g, int choice);
// Whether every condition of choice `choice` of the current etat holds, so
// that its outcome is the one for met conditions.
bool choice_conditions_hold(const GameState& g, int choice);
// True when some person's step is 99.
bool chapter_over(const GameState& g);

// current_step and current_etat from person p's record: its step, and the
// etat that step runs.
void follow_person(GameState& g, int p);
// The nearest person after person p (direction +1) or before it (-1) that has
// something to say; the search starts at p itself for the last (first)
// person. 0 when there is none.
int nearest_person_to_talk(const GameState& g, int p, int direction);
// Introduces the persons of the meeting zone not met yet: each is met at step
// 1, and current_step becomes 1. The person of the zone's first slot, when it
// is introduced, becomes the current person at its first etat and is
// returned; otherwise 0.
int meet_zone_persons(GameState& g);

// Whether zone `zone` takes part in the zone test.
bool zone_live(const GameState& g, int zone);
// The flags that choosing a live zone sets, whatever its action.
void set_zone_flags(GameState& g, int zone);

}  // namespace vorn2
