#include "story/zones.h"

#include <utility>

#include "display/display_driver.h"
#include "core/engine.h"
#include "core/story_tables.h"
#include "core/zone_roles.h"
#include "input/pointer.h"
#include "story/story_rules.h"

namespace vorn2 {

namespace {

// Selects the nearest person record from `k` on, stepping by `direction`
// (record indexes 0..19), or keeps `p` when nobody there has something to say.
int select_person(Engine& e, int p, int direction) {
  if (p == 0) return 0;
  if (!valid_person(p)) return p;
  GameState& g = e.game;
  int k = p - 1;
  const int end = direction < 0 ? 0 : PERSON_COUNT - 1;
  while (k != end) {
    k += direction;
    if (person_record(g, k + 1).step() != 0) break;
  }
  const PersonRecord found = person_record(std::as_const(g), k + 1);
  if (found.step() == 0) return p;
  draw_frame(e, k + 1, PORTRAIT_X, PORTRAIT_Y);
  g.current_step = found.step();
  g.current_etat = static_cast<std::int16_t>(found.talk_etat());
  return k + 1;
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
  GameState& g = e.game;
  const ZoneRecord meet = zone_record(g, ZONE_MEET);
  for (int slot = 0; slot < 5; ++slot) {
    const int p = meet.value(slot);
    if (p == 0 || !valid_person(p)) continue;
    const PersonWriter person = person_record(g, p);
    if (person.met() != 0) continue;
    person.set_met(1);
    person.set_step(1);
    g.current_step = 1;
    if (slot == 0) {
      g.current_person = static_cast<std::uint8_t>(p);
      g.current_etat = person.first_etat();
      show_picture(e, p, PORTRAIT_X, PORTRAIT_Y);
    }
  }
}

int previous_person(Engine& e, int p) { return select_person(e, p, -1); }

int next_person(Engine& e, int p) { return select_person(e, p, +1); }

}  // namespace vorn2
