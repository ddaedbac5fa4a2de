/*
 * Answers questions about a chapter straight from its table bytes, and words the names used in
 * messages about it. Most answers read the tables alone and so tell what is possible on paper;
 * flags_set_on_roads narrows this to what a search covered. Etats and choices are counted from 0
 * here, while persons, steps and the choice numbers shown to authors count from 1.
 */
#include "story_facts.h"

#include "core/story_tables.h"
#include "core/zone_roles.h"
#include "input/pointer.h"

namespace vorn2::studio {

// The last person whose first etat is not after `index` wins, which relies on `first` ascending.
// With firsts 0, 4 and 9 and 12 etats, index 5 matches person 1, then person 2, and gives person
// 2, step 2.
EtatOwner etat_owner(const StoryNeeds& needs, int index) {
  EtatOwner owner;
  for (std::size_t p = 0; p < needs.first.size(); ++p) {
    if (needs.first[p] <= index && index < needs.etats) owner = {static_cast<int>(p) + 1, index - needs.first[p] + 1};
  }
  return owner;
}

bool choice_exists(const authoring::Bytes& tables, int etat, int choice) {
  const EtatRecord e = StoryTables{tables.data()}.etat(etat);
  // Choice 0 therefore exists in every etat, with a text or as the automatic outcome; a later
  // choice needs its own text.
  return e.choice_text(choice) != 0 || (choice == 0 && e.choice_text(0) == 0);
}

std::vector<ChoiceOutcome> outcomes_giving(const authoring::Bytes& tables, int etats, int person, int step) {
  const StoryTables t{tables.data()};
  std::vector<ChoiceOutcome> found;
  for (int i = 0; i < etats; ++i) {
    for (int c = 0; c < ETAT_CHOICES; ++c) {
      if (!choice_exists(tables, i, c)) continue;
      for (const bool met : {true, false}) {
        for (int k = 0; k < CHOICE_OUTCOME_PAIRS; ++k) {
          const EtatRecord e = t.etat(i);
          if (e.outcome_person(met, c, k) == person && e.outcome_step(met, c, k) == step) {
            found.push_back({i, c, met});
            // Two pairs of one outcome may name the same person and step; the outcome is still
            // listed once.
            break;
          }
        }
      }
    }
  }
  return found;
}

std::bitset<FLAG_COUNT> flags_set(const authoring::Bytes& tables, int etats) {
  const StoryTables t{tables.data()};
  std::bitset<FLAG_COUNT> set;
  const auto effect = [&](std::uint8_t v) {
    // 0 is no effect, and values from FLAG_CLEAR_BASE up clear a flag. Clears are passed over, so
    // a flag counts here even if something later clears it.
    if (v != 0 && v < FLAG_CLEAR_BASE) set.set(v);
  };
  for (int i = 0; i < etats; ++i) {
    const EtatRecord e = t.etat(i);
    for (int k = 0; k < ETAT_ENTRY_EFFECTS; ++k) effect(e.entry_effect(k));
    for (int c = 0; c < ETAT_CHOICES; ++c) {
      for (int k = 0; k < CHOICE_EFFECTS; ++k) effect(e.choice_effect(c, k));
    }
  }
  return set;
}

bool zone_reachable(const authoring::Bytes& tables, int zone) {
  const ZoneRecord z = StoryTables{tables.data()}.zone(zone);
  // Tries each place the pointer can take, since a small zone can lie between two of them. Other
  // zones covering this one are not considered.
  for (int row = POINTER_ROW_MIN; row <= POINTER_ROW_MAX; ++row) {
    for (int column = POINTER_COLUMN_MIN; column <= POINTER_COLUMN_MAX; ++column) {
      const PointerSpot spot = pointer_spot(row, column);
      if (z.contains(spot.x, spot.y)) return true;
    }
  }
  return false;
}

std::string ChapterStudy::etat(int index) const { return "etat " + names->etat(index); }

std::string ChapterStudy::choice(int e, int c) const {
  const bool automatic = StoryTables{tables->data()}.etat(e).choice_text(0) == 0;
  return automatic ? etat(e) + "'s outcome" : etat(e) + ", choice " + std::to_string(c + 1);
}

std::string ChapterStudy::flag(int number) const { return "flag \"" + game->flag(number) + "\""; }

std::bitset<FLAG_COUNT> flags_set_on_roads(const authoring::Bytes& tables, const Coverage& seen,
                                           const std::vector<ChapterStart>& starts) {
  const StoryTables t{tables.data()};
  std::bitset<FLAG_COUNT> set;
  for (const ChapterStart& s : starts) set |= s.flags;
  const auto effect = [&](std::uint8_t v) {
    if (v != 0 && v < FLAG_CLEAR_BASE) set.set(v);
  };
  for (int i = 0; i < ETAT_COUNT; ++i) {
    const EtatRecord e = t.etat(i);
    if (seen.open[static_cast<std::size_t>(i)]) {
      for (int k = 0; k < ETAT_ENTRY_EFFECTS; ++k) effect(e.entry_effect(k));
    }
    for (int c = 0; c < ETAT_CHOICES; ++c) {
      // The search numbers its choices the same way, so both must change together. Taking a choice
      // with its conditions held or not counts alike.
      const auto at = static_cast<std::size_t>(i * ETAT_CHOICES + c);
      if (!seen.taken_met[at] && !seen.taken_unmet[at]) continue;
      for (int k = 0; k < CHOICE_EFFECTS; ++k) effect(e.choice_effect(c, k));
    }
  }
  // Choosing these zones sets flags that no effect byte in the tables names, so they are added
  // from the zones seen.
  if (seen.zones[ZONE_MEET]) set.set(MEET_USED_FLAG);
  for (int z = FIRST_PICTURE_ZONE; z <= LAST_PICTURE_ZONE; ++z) {
    if (seen.zones[static_cast<std::size_t>(z)]) set.set(static_cast<std::size_t>(picture_zone_chosen_flag(z)));
  }
  return set;
}

}  // namespace vorn2::studio
