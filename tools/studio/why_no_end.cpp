/*
 * Explains, for each outcome that would end a chapter, the first obstacle found on the way to it.
 * It works backwards: from the choice to the etat that offers it, from that etat to its person and
 * step, and from there to an earlier choice that gives the step, over and over up to a fixed
 * depth. The story tables tell what is possible, and the search's coverage tells what was really
 * shown, chosen or set. The checks run from the basic to the particular, and the first one that
 * finds a reason ends the work.
 */
#include "why_no_end.h"

#include <algorithm>

#include "core/story_tables.h"
#include "core/zone_roles.h"

namespace vorn2::studio {

namespace {

// The choice that would end the chapter is looked at with depth 0, and each step back adds one. At
// depth 4 the explanation stops with "is never shown", which also ends a circle of etats that lead
// to each other.
constexpr int DEEPEST = 4;  // etats followed back from the one that would end the chapter
constexpr int SHOWN_ENDS = 3;

class Explainer {
 public:
  // Only references and a pointer into the study are kept, so the study, its tables and its search
  // must outlive this object.
  explicit Explainer(const ChapterStudy& s) : s_(s), t_{s.tables->data()}, seen_(s.search->seen) {}

  Explanation why_not_taken(const ChoiceOutcome& o, int depth) const {
    const EtatRecord e = t_.etat(o.etat);
    const std::string choice_key = "etat " + s_.names->etat(o.etat) + ", choice " + std::to_string(o.choice + 1);
    // Only a choice with a text is held to the confirm and next_choice zones. Choices count from 0
    // here and from 1 in the messages, so choice 1 is reported as choice 2 and is the first that
    // needs next_choice.
    if (e.choice_text(o.choice) != 0) {
      if (!zone_reachable(*s_.tables, ZONE_CONFIRM)) return zones("there is no confirm zone, so no choice is taken");
      if (o.choice > 0 && !zone_reachable(*s_.tables, ZONE_NEXT_CHOICE)) {
        return zones("there is no next_choice zone to step to choice " + std::to_string(o.choice + 1));
      }
    }
    // An etat that was never open hides all its choices, so the cause lies further back and the
    // flags of this choice do not matter yet.
    if (!seen_.open[static_cast<std::size_t>(o.etat)]) return why_not_shown(o.etat, depth);
    if (e.choice_text(o.choice) != 0) {
      if (!seen_.zones[ZONE_CONFIRM]) {
        return {s_.names->story_at("zones, confirm"),
                "the confirm zone is never the first live zone under the pointer"};
      }
    }
    const std::string requires_at = s_.names->story_at(choice_key + ", requires");
    if (!o.met) {
      return {requires_at, s_.choice(o.etat, o.choice) +
                               "'s otherwise outcome needs one of its required flags clear, and they are all set "
                               "wherever it is offered"};
    }
    // A condition of 0 is an empty slot. A flag that is never set is named on its own, since it
    // blocks the choice whatever the others are.
    for (int k = 0; k < CHOICE_CONDITIONS; ++k) {
      if (const int f = e.choice_condition(o.choice, k); f != 0) {
        if (const auto why = unset_flag(f)) return {requires_at, s_.choice(o.etat, o.choice) + " requires " + *why};
      }
    }
    // Each flag is set on some road by now, so what is left to blame is their combination at this
    // etat.
    return {requires_at,
            "the flags " + s_.choice(o.etat, o.choice) + " requires are never all set where it is offered"};
  }

 private:
  Explanation zones(const std::string& why) const { return {s_.names->story_at("zones"), why}; }

  // "flag \"x\", which nothing in the game sets" when flag f is never set on
  // the search's roads; nothing when it is.
  std::optional<std::string> unset_flag(int f) const {
    if (s_.set_on_roads[static_cast<std::size_t>(f)]) return std::nullopt;
    return s_.flag(f) + (s_.set_in_game[static_cast<std::size_t>(f)] ? ", which no road of the chapter sets"
                                                                     : ", which nothing in the game sets");
  }

  Explanation why_not_shown(int etat, int depth) const {
    const std::string key = "etat " + s_.names->etat(etat);
    const EtatOwner owner = etat_owner(s_.needs, etat);
    if (owner.person == 0) return {s_.names->story, s_.etat(etat) + " belongs to no person"};
    // A blocked showing proves that the person was reached at this step, so only the required
    // flags, or a talk that holds the player, can be the reason.
    if (seen_.blocked[static_cast<std::size_t>(etat)]) {
      const EtatRecord e = t_.etat(etat);
      for (int k = 0; k < ETAT_REQUIRED_FLAGS; ++k) {
        if (const int f = e.required_flag(k); f != 0) {
          if (const auto why = unset_flag(f)) {
            return {s_.names->story_at(key + ", requires"), s_.etat(etat) + " requires " + *why};
          }
        }
      }
      // The flags are set somewhere, but perhaps only where a talk then holds the player.
      if (const auto trapped = talk_that_never_ends(owner.person)) return *trapped;
      std::string required;
      for (int k = 0; k < ETAT_REQUIRED_FLAGS; ++k) {
        if (e.required_flag(k) != 0) required += (required.empty() ? "" : ", ") + s_.game->flag(e.required_flag(k));
      }
      return {s_.names->story_at(key + ", requires"), s_.etat(etat) +
                                                          " is shown only blocked: the flags it requires (" + required +
                                                          ") are never all set when it is talked to"};
    }
    const std::string person = "person " + s_.names->person(owner.person);
    std::vector<ChoiceOutcome> from = outcomes_giving(*s_.tables, s_.needs.etats, owner.person, owner.step);
    // An outcome of this etat itself cannot be what first leads to it, and following it would only
    // come back here.
    std::erase_if(from, [&](const ChoiceOutcome& o) { return o.etat == etat; });
    const bool step_given = std::any_of(from.begin(), from.end(), [&](const ChoiceOutcome& o) { return taken(o); });
    // Step 1 comes from a meeting and needs no outcome before it. A later step is checked for
    // talking only if a choice that was taken gives it; otherwise the missing choice is the
    // earlier cause, followed below.
    if (owner.step == 1 || step_given) {
      if (const auto why = why_not_talked_to(owner.person, owner.step == 1)) return *why;
    }
    if (from.empty()) {
      if (owner.step == 1) return {s_.names->story_at(key), s_.etat(etat) + " is never shown"};
      return {s_.names->story_at(key), "no choice's outcome leads to " + s_.etat(etat) + " (" + person + "'s step " +
                                           std::to_string(owner.step) + ")"};
    }
    if (depth >= DEEPEST) return {s_.names->story_at(key), s_.etat(etat) + " is never shown"};
    // Only the first outcome is followed. The place named is that of the deepest cause, while the
    // text grows at each level: "B comes only after choice 1 of A, and" then the reason for A.
    const Explanation before = why_not_taken(from.front(), depth + 1);
    return {before.at, s_.etat(etat) + " comes only after " + s_.choice(from.front().etat, from.front().choice) +
                           ", and " + before.why};
  }

  bool taken(const ChoiceOutcome& o) const {
    // The coverage keeps one flat row of choices per etat, with separate marks for the met and the
    // otherwise outcome.
    const auto at = static_cast<std::size_t>(o.etat * ETAT_CHOICES + o.choice);
    return o.met ? seen_.taken_met[at] : seen_.taken_unmet[at];
  }

  // Why person p is never talked to at the step it has (its first, after a
  // meeting, when `met_first`), when a reason shows.
  std::optional<Explanation> why_not_talked_to(int p, bool met_first) const {
    const std::string person = "person " + s_.names->person(p);
    const ZoneRecord meet = t_.zone(ZONE_MEET);
    if (met_first) {
      if (!zone_reachable(*s_.tables, ZONE_MEET)) return zones("there is no meet zone, so nobody is met");
      bool listed = false;
      for (int k = 0; k < ZONE_VALUES; ++k) listed = listed || meet.value(k) == p;
      if (!listed) {
        return Explanation{s_.names->story_at("zones, meet"),
                           person + " is not among the meet zone's persons, so it is never met"};
      }
    }
    if (!zone_reachable(*s_.tables, ZONE_TALK)) return zones("there is no talk zone, so nobody is talked to");
    const bool turns = zone_reachable(*s_.tables, ZONE_NEXT_PERSON) || zone_reachable(*s_.tables, ZONE_PREVIOUS_PERSON);
    // The first person in the meet zone's list needs no turning to; one further down needs a
    // next_person or previous_person zone.
    if (meet.value(0) != p && !turns) {
      return zones(person +
                   " is met but never talked to: there is no next_person or previous_person zone to turn to it");
    }
    return talk_that_never_ends(p);
  }

  // A talk goes on while its person has a step: one that never makes its
  // person silent keeps the player from every other person, p among them.
  std::optional<Explanation> talk_that_never_ends(int p) const {
    const std::string person = "person " + s_.names->person(p);
    for (int q = 1; q <= s_.needs.persons; ++q) {
      // Only a person the search has talked to can hold the player, and one whose talk was seen to
      // end cannot be the cause.
      if (q == p || !talked_to(q) || released(q)) continue;
      const std::string other = s_.names->person(q);
      return Explanation{s_.names->story_at("person " + other),
                         "the talk with person " + other + " never ends: no choice taken makes it silent (\"" + other +
                             ":silent\"), so the player cannot turn to " + person};
    }
    return std::nullopt;
  }

  bool talked_to(int q) const {
    for (int i = 0; i < s_.needs.etats; ++i) {
      if (etat_owner(s_.needs, i).person == q && seen_.open[static_cast<std::size_t>(i)]) return true;
    }
    return false;
  }

  // Whether a choice the search took, or a blocked etat it showed, ends a talk with q.
  bool released(int q) const {
    // A blocked etat counts as an end of the talk, so one such showing is enough.
    for (int i = 0; i < s_.needs.etats; ++i) {
      if (etat_owner(s_.needs, i).person == q && seen_.blocked[static_cast<std::size_t>(i)]) return true;
    }
    // Step 0 is the silent step; an outcome that gives it counts only if the search took it.
    const std::vector<ChoiceOutcome> silencing = outcomes_giving(*s_.tables, s_.needs.etats, q, 0);
    return std::any_of(silencing.begin(), silencing.end(), [&](const ChoiceOutcome& o) { return taken(o); });
  }

  const ChapterStudy& s_;
  const StoryTables t_;
  const Coverage& seen_;
};

}  // namespace

// Meant for a chapter the search could not end: whether an ending outcome was taken is not tested
// here, and a reason is given for each one looked at.
std::vector<Explanation> why_chapter_cannot_end(const ChapterStudy& study) {
  std::vector<ChoiceOutcome> ends;
  for (int p = 1; p <= study.needs.persons; ++p) {
    for (const ChoiceOutcome& o : outcomes_giving(*study.tables, study.needs.etats, p, STEP_CHAPTER_END))
      ends.push_back(o);
  }
  if (ends.empty()) {
    return {{study.names->story,
             "no choice's outcome ends it: give one a \"PERSON:end_chapter\" in its goto or otherwise"}};
  }
  const Explainer explainer(study);
  std::vector<Explanation> found;
  for (const ChoiceOutcome& o : ends) {
    // Outcomes are gathered person by person, so with five of them the first three in that order
    // are explained.
    if (static_cast<int>(found.size()) == SHOWN_ENDS) break;
    const Explanation why = explainer.why_not_taken(o, 0);
    found.push_back(
        {why.at, study.choice(o.etat, o.choice) + (o.met ? "" : " (otherwise)") + " would end it, but " + why.why});
  }
  return found;
}

}  // namespace vorn2::studio
