#include "story/zones.h"

#include "display/display_driver.h"
#include "core/engine.h"
#include "core/story_tables.h"

namespace vorn2 {

namespace {

inline constexpr int ZONE_MEET = 7;
inline constexpr int FIRST_PICTURE_ZONE = 8;
inline constexpr std::int16_t PORTRAIT_X = 6;
inline constexpr std::int16_t PORTRAIT_Y = 144;

// Zones 1..6 always take part; zone 7 while flag 0 is clear; zones 8..12
// while flag (zone + 2) is set.
bool zone_live(const GameState& g, int zone) {
  if (zone == ZONE_MEET) return g.story_flags[0] == 0;
  if (zone >= FIRST_PICTURE_ZONE) return g.story_flags[zone + 2] != 0;
  return true;
}

// Selects the nearest person record from `k` on, stepping by `direction`
// (record indexes 0..19), or keeps `p` when nobody there has something to say.
std::uint8_t select_person(Engine& e, std::uint8_t p, int direction) {
  if (p == 0) return 0;
  if (!valid_person(p)) return p;
  GameState& g = e.game;
  int k = p - 1;
  const int end = direction < 0 ? 0 : PERSON_COUNT - 1;
  while (k != end) {
    k += direction;
    if (person_record(g, k + 1).step() != 0) break;
  }
  const PersonRecord found = person_record(g, k + 1);
  if (found.step() == 0) return p;
  draw_frame(e, k + 1, PORTRAIT_X, PORTRAIT_Y);
  g.current_step = found.step();
  g.current_etat = static_cast<std::int16_t>(found.first_etat() + g.current_step - 1);
  return static_cast<std::uint8_t>(k + 1);
}

}  // namespace

int zone_hit(Engine& e) {
  GameState& g = e.game;
  const auto x = static_cast<std::int16_t>(g.pointer_column * 8 + 3);
  const auto y = static_cast<std::int16_t>(g.pointer_row * 8 + 5);
  for (int zone = 1; zone <= ZONE_COUNT; ++zone) {
    if (!zone_live(g, zone)) continue;
    const ZoneRecord r = zone_record(g, zone);
    if (r.left() <= x && x <= r.right() && r.top() <= y && y <= r.bottom()) {
      // The zone's flag is set by the test itself, whatever the caller does next.
      if (zone == ZONE_MEET) {
        g.story_flags[0] = 1;
      } else if (zone >= FIRST_PICTURE_ZONE) {
        g.story_flags[zone + 7] = 1;
      }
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
    const PersonRecord person = person_record(g, p);
    if (person.met() != 0) continue;
    person.met() = 1;
    person.step() = 1;
    g.current_step = 1;
    if (slot == 0) {
      g.current_person = static_cast<std::uint8_t>(p);
      g.current_etat = person.first_etat();
      show_picture(e, p, PORTRAIT_X, PORTRAIT_Y);
    }
  }
}

std::uint8_t previous_person(Engine& e, std::uint8_t p) { return select_person(e, p, -1); }

std::uint8_t next_person(Engine& e, std::uint8_t p) { return select_person(e, p, +1); }

}  // namespace vorn2
