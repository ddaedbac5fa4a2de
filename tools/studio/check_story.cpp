/*
 * Walks a chapter's story tables and reports references that lead nowhere. Etats and zones are
 * checked first, and on the way they gather the persons who can appear and the animations that are
 * shown. Those two sets then decide which persons and animations are checked, so unused records
 * raise no findings. Positions and sizes are tested through the frame function in ChapterFacts.
 */
#include "check_story.h"

#include <algorithm>
#include <set>

#include "authoring/screen_fit.h"
#include "core/story_tables.h"
#include "core/zone_roles.h"

namespace vorn2::studio {

namespace {

using authoring::Bytes;

// One object serves one run. It keeps a pointer into the table bytes and references to the facts,
// names and findings, so all of these must outlive it.
class StoryCheck {
 public:
  StoryCheck(const Bytes& t, const ChapterFacts& f, const ChapterNames& n, Findings& out)
      : t_{t.data()}, f_(f), n_(n), out_(out) {}

  void run() {
    // Persons with a step at the start appear from the outset; talk outcomes and the meeting zone
    // add others below.
    for (int p = 1; p <= PERSON_COUNT; ++p) {
      if (t_.person(p).step() != 0) appears_.insert(p);
    }
    for (int i = 0; i < ETAT_COUNT; ++i) {
      if (!t_.etat(i).empty()) check_etat(i);
    }
    for (int z = 1; z <= LAST_PICTURE_ZONE; ++z) {
      if (!t_.zone(z).empty()) check_zone(z);
    }
    // This must follow the etat and zone loops, since both add to appears_. Run earlier, it would
    // miss a person who first gets a step through a talk.
    for (int p = 1; p <= PERSON_COUNT; ++p) {
      if (appears_.contains(p)) check_person(p);
    }
    // The set holds each animation once, so one shown by several etats is reported a single time.
    for (int k : animations_) check_animation(k);
  }

 private:
  void add(const std::string& place, const std::string& what) { out_.add(n_.story, place, what); }

  // Zero passes, as it is not above the count; in a choice it stands for no text.
  void text(int v, const std::string& place) {
    if (v > f_.texts) {
      add(place, "text " + std::to_string(v) + " does not exist; the chapter has " + std::to_string(f_.texts) +
                     (f_.texts == 1 ? " text" : " texts"));
    }
  }

  void required(int v, const std::string& place) {
    if (v > LAST_SETTABLE_FLAG) {
      add(place, "requires flag " + std::to_string(v) +
                     ", which story data cannot set (it sets flags 1-49), so this never holds");
    }
  }

  // A single frame drawn with its top-left corner at (x, y).
  void frame(int v, int x, int y, const std::string& place) {
    // The range comes first because the frame function is asked for numbers 1 to
    // LAST_FRAME_PICTURE. Each failure returns, so a frame gives one finding per use at most.
    if (v < 1 || v > LAST_FRAME_PICTURE) {
      add(place, "frame " + std::to_string(v) + " is no chapter frame (1-49)");
      return;
    }
    const FrameCheck c = f_.frame(v);
    if (!c.decodes) {
      add(place, n_.frame(v) + " is a frame the engine does not draw");
      return;
    }
    if (!authoring::frame_on_screen(c.width, c.height, x, y)) {
      add(place, n_.frame(v) + " (" + std::to_string(c.width) + " x " + std::to_string(c.height) + ") at (" +
                     std::to_string(x) + ", " + std::to_string(y) + ") runs off the 320 x 200 screen");
    }
  }

  void picture(int v, int x, int y, const std::string& place) {
    // Zero means no picture, so there is nothing to check.
    if (v == 0) return;
    if (v > LAST_PICTURE_NUMBER) {
      add(place, "picture " + std::to_string(v) + " does not exist (frames are 1-49, animations 50-61)");
    } else if (v >= ANIMATION_BASE) {
      // The position given is not used here: an animation's frames carry their own. Picture 53 is
      // record 3, looked at once the etats and zones are done.
      animations_.insert(v - ANIMATION_BASE);
    } else {
      frame(v, x, y, place);
    }
  }

  // The talk that ends the chapter through its own person runs that person's etat first + 98 next.
  void outcome(const EtatRecord& e, bool met, int c, int etat_index, const std::string& place) {
    for (int k = 0; k < CHOICE_OUTCOME_PAIRS; ++k) {
      const int p = e.outcome_person(met, c, k);
      const int step = e.outcome_step(met, c, k);
      if (p == 0) continue;
      if (p > PERSON_COUNT) {
        add(place, "person " + std::to_string(p) + " does not exist (persons are 1-20)");
        continue;
      }
      // An outcome with step 0 does not bring the person into the game, so it adds nobody to the
      // set.
      if (step != 0) appears_.insert(p);
      const int first = t_.person(p).first_etat();
      // Step n runs etat first + n - 1. With first 100, step 10 is etat 109, the last one, and
      // step 11 would be 110 and is reported. The chapter-end step is no etat step and is left
      // out.
      if (step != 0 && step != STEP_CHAPTER_END && first + step - 1 >= ETAT_COUNT) {
        add(place, n_.person(p) + " goes to step " + std::to_string(step) + ", etat " +
                       std::to_string(first + step - 1) + ", past the 110 etats");
      }
      // An etat belongs to the person when it lies within LAST_TALK_STEP places of their first
      // etat. For a person whose first etat is 5, the talk would go on at 103; from a first etat
      // of 12 on, that place is past the table and nothing follows.
      const bool own = etat_index >= first && etat_index < first + LAST_TALK_STEP;
      const int next = first + LAST_TALK_STEP;
      if (step == STEP_CHAPTER_END && own && next < ETAT_COUNT && !t_.etat(next).empty()) {
        add(place, n_.person(p) + " ends the chapter while talking, so the talk goes on with " + n_.etat(next));
      }
    }
  }

  void check_etat(int i) {
    const EtatRecord e = t_.etat(i);
    const std::string place = "etat " + n_.etat(i);
    for (int k = 0; k < ETAT_REQUIRED_FLAGS; ++k) required(e.required_flag(k), place);
    text(e.text(EtatSide::Open), place + ", text");
    text(e.text(EtatSide::Blocked), place + ", blocked text");
    picture(e.picture(EtatSide::Open), e.x(EtatSide::Open), e.y(EtatSide::Open), place + ", picture");
    picture(e.picture(EtatSide::Blocked), e.x(EtatSide::Blocked), e.y(EtatSide::Blocked), place + ", blocked picture");
    // The choices offered, and choice 0, whose outcome an etat without choices applies.
    for (int c = 0; c < ETAT_CHOICES && (c == 0 || e.choice_text(c - 1) != 0); ++c) {
      // Choices count up to the first one without a text: with texts 7, 0 and 9, choice 1 is
      // checked and the rest are not. Choice 0 is exempt, because its outcome applies even without
      // a text.
      if (c > 0 && e.choice_text(c) == 0) break;
      const std::string choice = place + ", choice " + std::to_string(c + 1);
      text(e.choice_text(c), choice + ", text");
      for (int k = 0; k < CHOICE_CONDITIONS; ++k) required(e.choice_condition(c, k), choice);
      // Which outcome applies depends on the flags during play, so both are followed.
      outcome(e, true, c, i, choice);
      outcome(e, false, c, i, choice);
    }
  }

  void check_zone(int z) {
    const ZoneRecord r = t_.zone(z);
    const std::string place = "zone " + std::string(zone_role_name(z));
    if (!authoring::pointer_reaches(r.left(), r.top(), r.right(), r.bottom())) {
      add(place, "the pointer cannot reach the zone");
    }
    if (z == ZONE_MEET) {
      for (int slot = 0; slot < ZONE_VALUES; ++slot) {
        // Every slot of the meeting zone may name a person, and a valid one counts as appearing
        // even when no talk leads to them.
        const int p = r.value(slot);
        if (p > PERSON_COUNT) add(place, "person " + std::to_string(p) + " does not exist (persons are 1-20)");
        if (valid_person(p)) appears_.insert(p);
      }
    } else if (z >= FIRST_PICTURE_ZONE && f_.chapter == LAST_CHAPTER) {
      // In the last chapter the value of a picture zone is a text number; in the other chapters it
      // is a picture drawn at the portrait's place.
      text(r.value(0), place + ", text");
    } else if (z >= FIRST_PICTURE_ZONE) {
      picture(r.value(0), PORTRAIT_X, PORTRAIT_Y, place + ", picture");
    }
  }

  void check_person(int p) {
    const std::string place = "person " + n_.person(p);
    const int first = t_.person(p).first_etat();
    const int step = t_.person(p).step();
    if (first >= ETAT_COUNT) add(place, "the first etat, " + std::to_string(first) + ", is past the 110 etats");
    // The test on first keeps a person whose first etat is already out of range from being
    // reported twice.
    if (step != 0 && step != STEP_CHAPTER_END && first < ETAT_COUNT && first + step - 1 >= ETAT_COUNT) {
      add(place, "starts at step " + std::to_string(step) + ", past the 110 etats");
    }
    // The portrait is the frame with the person's own number, so each person who appears needs
    // that frame to decode and fit.
    frame(p, PORTRAIT_X, PORTRAIT_Y, place + ", portrait");
  }

  void check_animation(int k) {
    const AnimationRecord a = t_.animation(k);
    const std::string place = "animation " + n_.animation(k);
    if (a.frame_count() == 0) add(place, "the animation has no frames");
    if (a.frame_count() > ANIMATION_MAX_FRAMES) {
      add(place, std::to_string(a.frame_count()) + " frames; the engine draws at most 5");
    }
    // The count is cut to what the engine draws: a record that claims 7 frames is reported above,
    // and then its first 5 are still checked.
    for (int i = 0; i < std::min<int>(a.frame_count(), ANIMATION_MAX_FRAMES); ++i) {
      frame(a.frame(i), a.x(i), a.y(i), place + ", frame " + std::to_string(i + 1));
    }
  }

  const StoryTables t_;
  const ChapterFacts& f_;
  const ChapterNames& n_;
  Findings& out_;
  std::set<int> appears_;     // persons who can come to have a step
  std::set<int> animations_;  // animations shown
};

}  // namespace

void check_story(const Bytes& tables, const ChapterFacts& facts, const ChapterNames& names, Findings& findings) {
  StoryCheck(tables, facts, names, findings).run();
}

}  // namespace vorn2::studio
