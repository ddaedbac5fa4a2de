#include "startup/main_loop.h"

#include "commands/choice_wait.h"
#include "core/engine.h"
#include "core/zone_roles.h"
#include "save/saved_games.h"
#include "story/chapter.h"
#include "story/pictures_on_screen.h"
#include "story/story_rules.h"
#include "story/zones.h"
#include "talk/talk.h"

namespace vorn2 {

namespace {

// Carries out the action of the zone chosen in the main loop.
void act_on(Engine& e, int zone) {
  GameState& g = e.game;
  switch (zone) {
    case NO_ZONE:
    case ZONE_PREVIOUS_CHOICE:
    case ZONE_NEXT_CHOICE:
    case ZONE_CONFIRM:
      // A choice that leads to nothing here is taken out of the record again.
      if (g.replay_active == 0 && e.input.choice_recorded)
        g.record_count = static_cast<std::int16_t>(g.record_count - 2);
      break;
    case ZONE_PREVIOUS_PERSON:
      if (g.persons_met == 1) g.current_person = static_cast<std::uint8_t>(previous_person(e, g.current_person));
      break;
    case ZONE_NEXT_PERSON:
      if (g.persons_met == 1) g.current_person = static_cast<std::uint8_t>(next_person(e, g.current_person));
      break;
    case ZONE_TALK: talk(e); break;
    case ZONE_MEET:
      meet_persons(e);
      g.persons_met = 1;
      break;
    default: show_zone_picture(e, zone); break;
  }
}

}  // namespace

void main_loop(Engine& e) {
  GameState& g = e.game;
  for (;;) {
    if (g.chapter_reloaded == 0) {
      clear_turn_flags(g);
      take_checkpoint(e);
    }
    g.chapter_reloaded = 0;
    for (;;) {
      g.chapter_reloaded = wait_for_choice(e, true) ? 1 : 0;
      if (g.chapter_reloaded == 1) break;  // a restore loaded its chapter: that choice is dropped
      act_on(e, zone_hit(e));
      if (check_chapter_end(e)) break;
    }
  }
}

bool check_chapter_end(Engine& e) {
  GameState& g = e.game;
  if (!chapter_over(g)) return false;
  g.chapter = static_cast<std::int16_t>(g.chapter + 1);
  load_chapter(e, false);
  g.last_picture_x = 0;
  g.last_picture_y = 0;
  g.last_text = 0;
  g.last_picture = 0;
  return true;
}

}  // namespace vorn2
