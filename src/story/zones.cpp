#include "story/zones.h"

#include "core/engine.h"
#include "core/story_tables.h"
#include "core/zone_roles.h"
#include "display/display_driver.h"
#include "input/pointer.h"
#include "story/pictures_on_screen.h"
#include "story/story_rules.h"

namespace vorn2 {

namespace {

// Selects the nearest person that has something to say by `direction`, its
// portrait drawn, or keeps `p` when there is none.
int select_person(Engine& e, int p, int direction) {
  if (p == 0) return 0;
  if (!valid_person(p)) return p;
  const int found = nearest_person_to_talk(e.game, p, direction);
  if (found == 0) return p;
  draw_frame(e, found, PORTRAIT_X, PORTRAIT_Y);
  follow_person(e.game, found);
  return found;
}

}  // namespace

int zone_hit(Engine& e) {
  GameState& g = e.game;
  const PointerSpot spot = pointer_spot(g.pointer_row, g.pointer_column);
  for (int zone = 1; zone <= ZONE_COUNT; ++zone) {
    if (!zone_live(g, zone)) continue;
    if (zone_record(g, zone).contains(spot.x, spot.y)) {
      // The zone's flags are set by the test itself, whatever the caller does next.
      set_zone_flags(g, zone);
      return zone;
    }
  }
  return 0;
}

void meet_persons(Engine& e) {
  const int first = meet_zone_persons(e.game);
  if (first != 0) show_picture(e, first, PORTRAIT_X, PORTRAIT_Y);  // the portrait
}

int previous_person(Engine& e, int p) { return select_person(e, p, -1); }

int next_person(Engine& e, int p) { return select_person(e, p, +1); }

}  // namespace vorn2
