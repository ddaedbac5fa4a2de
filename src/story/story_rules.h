#pragma once

#include "core/story_tables.h"

namespace vorn2 {

struct Engine;

// The etat record at current_etat, read afresh at every use so that an undo
// during the choice loop takes effect. An index outside the table reads as an
// empty etat: open, no text, no picture, no choice, no outcome.
EtatRecord current_etat_record(const Engine& e);
// True when one of the etat's five condition flags is not set.
bool etat_blocked(const Engine& e);
void apply_entry_effects(Engine& e);
// The outcome of choice `choice` (met or not by its condition flags) to the
// persons' steps and the flags, then the talk position of the current person.
void apply_choice(Engine& e, int choice);

}  // namespace vorn2
