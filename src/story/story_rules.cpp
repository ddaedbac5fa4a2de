#include "story/story_rules.h"

#include <array>

#include "core/engine.h"
#include "core/story_tables.h"

namespace vorn2 {

namespace {

bool flags_hold(const std::uint8_t* flags, const EtatRecord& r, int first) {
  for (int i = 0; i < 5; ++i) {
    const std::uint8_t v = r.bytes[first + i];
    if (v != 0 && flags[v] == 0) return false;
  }
  return true;
}

}  // namespace

EtatRecord current_etat_record(const Engine& e) {
  static const std::array<std::uint8_t, ETAT_SIZE> empty{};
  if (!valid_etat(e.game.current_etat)) return {empty.data()};
  return etat_record(e.game, e.game.current_etat);
}

bool etat_blocked(const Engine& e) { return !flags_hold(e.game.story_flags, current_etat_record(e), 0); }

void apply_entry_effects(Engine& e) {
  for (int i = 0; i < 5; ++i) apply_flag_effect(e.game.story_flags, current_etat_record(e).entry_effect(i));
}

void apply_choice(Engine& e, int c) {
  GameState& g = e.game;
  const EtatRecord r = current_etat_record(e);
  const bool met = flags_hold(g.story_flags, r, 28 + 5 * c);
  for (int k = 0; k < 4; ++k) {
    const int p = r.outcome_person(met, c, k);
    if (valid_person(p)) person_record(g, p).step() = r.outcome_step(met, c, k);
  }
  for (int i = 0; i < 5; ++i) apply_flag_effect(g.story_flags, r.choice_effect(c, i));
  if (valid_person(g.current_person)) {
    const PersonRecord p = person_record(g, g.current_person);
    g.current_step = p.step();
    g.current_etat = static_cast<std::int16_t>(p.first_etat() + g.current_step - 1);
  }
}

}  // namespace vorn2
