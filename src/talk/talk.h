#pragma once

namespace vorn2 {

struct Engine;

// A talk with the current person: runs etats while they are confirmed and the
// person has a step.
void talk(Engine& e);
// Shows the current etat, lets the player step through its choices and applies
// the one confirmed; false when the etat is blocked.
bool run_etat(Engine& e);
int previous_choice(Engine& e, int choice, int t);
int next_choice(Engine& e, int choice, int t);

}  // namespace vorn2
