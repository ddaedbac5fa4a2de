/*
 * Declares the talk loop and the steps of one etat: test, entry effects, choosing and outcome.
 */
#pragma once
#include <cstdint>

namespace vorn2 {

struct Engine;

void talk(Engine& e);
int run_etat(Engine& e);
int etat_blocked(Engine& e);
void apply_entry_effects(Engine& e);
int previous_choice(Engine& e, int choice, int t);
int next_choice(Engine& e, int choice, int t);
void apply_choice(Engine& e, int choice);

}  // namespace vorn2
