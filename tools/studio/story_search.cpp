#include "story_search.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_set>

#include "core/story_tables.h"
#include "core/zone_roles.h"
#include "input/pointer.h"
#include "picture/pictures.h"
#include "story/story_rules.h"
#include "story/zones.h"

namespace vorn2::studio {

namespace {

using authoring::Bytes;

constexpr int LIVENESS_STATES = 64;  // the meeting zone's flag and the five picture zones' open flags
constexpr std::int8_t MAIN_LOOP = -1;
constexpr std::uint8_t NO_PICTURE_SHOWN = 255;

// One moment of play at which the player chooses: in the main loop, or in
// the choice loop of the current etat with `choice` on screen. The flags and
// the person table are the bytes the engine keeps.
struct State {
  std::array<std::uint8_t, FLAG_COUNT> flags{};
  std::array<std::uint8_t, PERSON_TABLE_BYTES> persons{};
  std::uint8_t current_person = 0;
  std::uint8_t persons_met = 0;
  std::uint8_t shown_picture = NO_PICTURE_SHOWN;
  std::int8_t choice = MAIN_LOOP;
  std::int16_t current_step = 0;
  std::int16_t current_etat = 0;

  std::string key() const {
    std::string k;
    k.reserve(FLAG_COUNT / 8 + 2 * PERSON_COUNT + 8);
    for (std::size_t w = 0; w < FLAG_COUNT / 64; ++w) {
      std::uint64_t bits = 0;
      for (std::size_t b = 0; b < 64; ++b) bits |= std::uint64_t{flags[64 * w + b]} << b;  // each flag is 0 or 1
      k.append(reinterpret_cast<const char*>(&bits), sizeof bits);
    }
    // What play changes of the persons; their first etats are the chapter's.
    for (int n = 1; n <= PERSON_COUNT; ++n) {
      const PersonRecord p = person_in<const std::uint8_t>(persons.data(), n);
      k += static_cast<char>(p.met());
      k += static_cast<char>(p.step());
    }
    for (const std::uint8_t v : {current_person, persons_met, shown_picture, static_cast<std::uint8_t>(choice)}) {
      k += static_cast<char>(v);
    }
    k.append(reinterpret_cast<const char*>(&current_step), sizeof current_step);
    k.append(reinterpret_cast<const char*>(&current_etat), sizeof current_etat);
    return k;
  }
};

// Which zones are live, as Move::live says: bit 0 the meeting zone's flag,
// bits 1-5 the picture zones' open flags.
int liveness(const std::uint8_t* flags) {
  int live = flags[MEET_USED_FLAG] != 0 ? 1 : 0;
  for (int z = FIRST_PICTURE_ZONE; z <= LAST_PICTURE_ZONE; ++z) {
    if (flags[picture_zone_open_flag(z)] != 0) live |= 2 << (z - FIRST_PICTURE_ZONE);
  }
  return live;
}

// The engine's rules for one chapter, applied to states.
class Rules {
 public:
  Rules(const Bytes& tables, int chapter, const std::bitset<FLAG_COUNT>& relevant)
      : tables_(tables), t_{tables_.data()}, chapter_(chapter) {
    for (int f = 0; f < FLAG_COUNT; ++f)
      kept_[static_cast<std::size_t>(f)] = relevant[static_cast<std::size_t>(f)] ? 1 : 0;
    for (int live = 0; live < LIVENESS_STATES; ++live) hittable_[static_cast<std::size_t>(live)] = hittable_zones(live);
  }

  // The zones the player can choose in `s`: the first live zone under some
  // place of the pointer's hot spot.
  std::uint16_t zones(const State& s) const { return hittable_[static_cast<std::size_t>(liveness(s.flags.data()))]; }

  // What choosing `zone` does: the zone test's own flags, then the action.
  // Flags that nothing reads are forgotten, so that states differing only in
  // them are one.
  void choose(State& s, int zone) {
    GameState g = game_of(s);
    set_zone_flags(g, zone);
    if (s.choice == MAIN_LOOP) {
      main_action(s, g, zone);
    } else {
      choice_action(s, g, zone);
    }
    s.current_person = g.current_person;
    s.current_step = g.current_step;
    s.current_etat = g.current_etat;
    for (std::size_t f = 0; f < s.flags.size(); ++f) s.flags[f] &= kept_[f];
  }

  bool chapter_ends(State& s) { return s.choice == MAIN_LOOP && chapter_over(game_of(s)); }

  bool last_picture = false;
  Coverage* seen = nullptr;
  int shown_open = -1;  // the etat the last choose showed open, or -1

 private:
  // The game state the engine's rules read and write: the state's flags,
  // persons and talk position over the chapter's zones and etats.
  GameState game_of(State& s) {
    GameState g;
    g.story_flags = s.flags.data();
    g.person_table = s.persons.data();
    g.zone_table = tables_.data() + ZONE_TABLE_OFFSET;
    g.etat_table = tables_.data() + ETAT_TABLE_OFFSET;
    g.current_person = s.current_person;
    g.current_step = s.current_step;
    g.current_etat = s.current_etat;
    return g;
  }

  std::uint16_t hittable_zones(int live) const {
    std::uint16_t zones = 0;
    for (int row = POINTER_ROW_MIN; row <= POINTER_ROW_MAX; ++row) {
      for (int column = POINTER_COLUMN_MIN; column <= POINTER_COLUMN_MAX; ++column) {
        const int z = zone_under_pointer(tables_, live, row, column);
        if (z != 0) zones = static_cast<std::uint16_t>(zones | 1u << z);
      }
    }
    return zones;
  }

  void draw_frame(int n, int x, int y) {
    if (n <= 0 || n > FRAME_INDEX_ENTRIES) return;
    if (n == GAME_END_FRAME && chapter_ == LAST_CHAPTER && drawn_frame_x(x) == 0 && y == 0) last_picture = true;
  }

  void show_picture(State& s, int n, int x, int y) {
    if (n <= 0 || n > LAST_PICTURE_NUMBER || n == s.shown_picture) return;
    s.shown_picture = static_cast<std::uint8_t>(n);
    if (n < ANIMATION_BASE) {
      draw_frame(n, x, y);
      return;
    }
    const AnimationRecord a = t_.animation(n - ANIMATION_BASE);
    for (int i = 0; i < std::min<int>(a.frame_count(), ANIMATION_MAX_FRAMES) && !last_picture; ++i) {
      draw_frame(a.frame(i), a.x(i), a.y(i));
    }
  }

  void select_person(GameState& g, int direction) {
    if (!valid_person(g.current_person)) return;
    const int found = nearest_person_to_talk(g, g.current_person, direction);
    if (found == 0) return;
    draw_frame(found, PORTRAIT_X, PORTRAIT_Y);
    follow_person(g, found);
    g.current_person = static_cast<std::uint8_t>(found);
  }

  void meet(State& s, GameState& g) {
    const int first = meet_zone_persons(g);
    if (first != 0) show_picture(s, first, PORTRAIT_X, PORTRAIT_Y);
    s.persons_met = 1;
  }

  // Runs etats as a talk does until one waits for a choice or the talk ends.
  void go_on_talking(State& s, GameState& g) {
    s.choice = MAIN_LOOP;
    if (!valid_etat(g.current_etat) || last_picture) return;
    const EtatRecord e = current_etat_record(g);
    if (etat_blocked(g)) {
      seen->blocked.set(static_cast<std::size_t>(g.current_etat));
      show_picture(s, e.picture(EtatSide::Blocked), e.x(EtatSide::Blocked), e.y(EtatSide::Blocked));
      return;
    }
    seen->open.set(static_cast<std::size_t>(g.current_etat));
    shown_open = g.current_etat;
    show_picture(s, e.picture(EtatSide::Open), e.x(EtatSide::Open), e.y(EtatSide::Open));
    if (last_picture) return;
    apply_entry_effects(g);
    if (e.choice_text(0) != 0) {
      s.choice = 0;
      return;
    }
    take_choice(g, 0);  // an etat without choices ends the talk
  }

  void take_choice(GameState& g, int choice) {
    auto& taken = choice_conditions_hold(g, choice) ? seen->taken_met : seen->taken_unmet;
    taken.set(static_cast<std::size_t>(g.current_etat * ETAT_CHOICES + choice));
    apply_choice(g, choice);
  }

  void main_action(State& s, GameState& g, int z) {
    switch (z) {
      case ZONE_PREVIOUS_PERSON:
        if (s.persons_met == 1) select_person(g, -1);
        break;
      case ZONE_NEXT_PERSON:
        if (s.persons_met == 1) select_person(g, +1);
        break;
      case ZONE_TALK:
        if (s.persons_met != 0 && g.current_step != 0) go_on_talking(s, g);
        break;
      case ZONE_MEET: meet(s, g); break;
      default:
        if (z >= FIRST_PICTURE_ZONE && chapter_ != LAST_CHAPTER) {
          show_picture(s, t_.zone(z).value(0), PORTRAIT_X, PORTRAIT_Y);
        }
        break;
    }
  }

  void choice_action(State& s, GameState& g, int z) {
    const EtatRecord e = current_etat_record(g);
    if (z == ZONE_PREVIOUS_CHOICE && s.choice > 0 && e.choice_text(s.choice - 1) != 0) --s.choice;
    if (z == ZONE_NEXT_CHOICE && s.choice < ETAT_CHOICES - 1 && e.choice_text(s.choice + 1) != 0) ++s.choice;
    if (z != ZONE_CONFIRM) return;
    take_choice(g, s.choice);
    s.choice = MAIN_LOOP;
    if (g.current_step != 0) go_on_talking(s, g);
  }

  Bytes tables_;  // the chapter's own copy, which the game state of the rules points into
  const StoryTables t_;
  int chapter_;
  std::array<std::uint8_t, FLAG_COUNT> kept_{};  // 1 for each flag the search keeps
  std::array<std::uint16_t, LIVENESS_STATES> hittable_{};
};

State start_state(const Bytes& tables, const ChapterStart& start, const std::bitset<FLAG_COUNT>& relevant) {
  State s;
  for (int f = TURN_FLAG_COUNT; f < FLAG_COUNT; ++f) {
    const auto n = static_cast<std::size_t>(f);
    s.flags[n] = start.flags[n] && relevant[n] ? 1 : 0;
  }
  std::copy_n(tables.begin() + PERSON_TABLE_OFFSET, PERSON_TABLE_BYTES, s.persons.begin());
  s.current_person = start.current_person;
  s.current_step = start.current_step;
  s.current_etat = start.current_etat;
  s.persons_met = start.persons_met;
  s.shown_picture = start.shown_picture;
  return s;
}

// What the next chapter starts with: flags 0-19 are cleared there.
ChapterStart next_start(const State& s) {
  ChapterStart start{{}, s.current_person, s.current_step, s.current_etat, s.persons_met, s.shown_picture};
  for (int f = TURN_FLAG_COUNT; f < FLAG_COUNT; ++f) {
    start.flags[static_cast<std::size_t>(f)] = s.flags[static_cast<std::size_t>(f)] != 0;
  }
  return start;
}

std::string start_key(const ChapterStart& start) {
  State s;
  for (int f = 0; f < FLAG_COUNT; ++f) s.flags[static_cast<std::size_t>(f)] = start.flags[static_cast<std::size_t>(f)];
  s.current_person = start.current_person;
  s.current_step = start.current_step;
  s.current_etat = start.current_etat;
  s.persons_met = start.persons_met;
  s.shown_picture = start.shown_picture;
  return s.key();
}

// A state the search reached, and the move that reached it from its parent.
struct Visit {
  std::size_t parent = 0;
  std::size_t start = 0;
  Move move;
};

Road road_to(const std::vector<Visit>& visits, std::size_t at, const Move& last) {
  Road road{visits[at].start, {last}};
  for (std::size_t v = at; visits[v].parent != v; v = visits[v].parent) road.moves.push_back(visits[v].move);
  std::reverse(road.moves.begin(), road.moves.end());
  return road;
}

}  // namespace

int zone_under_pointer(const Bytes& tables, int live, int row, int column) {
  std::array<std::uint8_t, FLAG_COUNT> flags{};
  flags[MEET_USED_FLAG] = live & 1;
  for (int z = FIRST_PICTURE_ZONE; z <= LAST_PICTURE_ZONE; ++z) {
    flags[static_cast<std::size_t>(picture_zone_open_flag(z))] = (live >> (z - FIRST_PICTURE_ZONE + 1)) & 1;
  }
  GameState g;
  g.story_flags = flags.data();
  const StoryTables t{tables.data()};
  const PointerSpot spot = pointer_spot(row, column);
  for (int z = 1; z <= ZONE_COUNT; ++z) {
    if (zone_live(g, z) && t.zone(z).contains(spot.x, spot.y)) return z;
  }
  return 0;
}

SearchResult search_chapter(const Bytes& tables, int chapter, const std::vector<ChapterStart>& starts,
                            const std::bitset<FLAG_COUNT>& relevant, std::size_t bound) {
  SearchResult result;
  std::bitset<FLAG_COUNT> kept = relevant;
  kept[MEET_USED_FLAG] = true;
  for (int z = FIRST_PICTURE_ZONE; z <= LAST_PICTURE_ZONE; ++z)
    kept[static_cast<std::size_t>(picture_zone_open_flag(z))] = true;
  Rules rules(tables, chapter, kept);
  rules.seen = &result.seen;
  std::unordered_set<std::string> seen;
  std::unordered_set<std::string> ends;
  std::vector<Visit> visits;
  std::deque<std::pair<State, std::size_t>> queue;
  const auto visit = [&](const State& s, const Visit& how) {
    if (!seen.insert(s.key()).second) return;
    queue.emplace_back(s, visits.size());
    visits.push_back(how);
  };
  for (std::size_t i = 0; i < starts.size(); ++i) visit(start_state(tables, starts[i], kept), {visits.size(), i, {}});
  while (!queue.empty()) {
    if (seen.size() > bound) {
      result.cut = true;
      break;
    }
    const auto [s, at] = queue.front();
    queue.pop_front();
    const std::size_t start = visits[at].start;
    const int live = liveness(s.flags.data());
    // Esc, and the quit prompt answered no: the engine forgets the picture on the screen.
    State refused = s;
    refused.shown_picture = NO_PICTURE_SHOWN;
    visit(refused, {at, start, {0, live}});
    const std::uint16_t zones = rules.zones(s);
    for (int z = 1; z <= ZONE_COUNT; ++z) {
      if (!(zones & (1u << z))) continue;
      const Move move{z, live};
      State next = s;
      result.seen.zones.set(static_cast<std::size_t>(z));
      rules.shown_open = -1;
      rules.choose(next, z);
      if (rules.shown_open >= 0 && !result.etat_roads.contains(rules.shown_open)) {
        result.etat_roads[rules.shown_open] = road_to(visits, at, move);
      }
      if (rules.last_picture) {
        if (!result.last_picture) result.last_picture_road = road_to(visits, at, move);
        result.last_picture = true;
        rules.last_picture = false;
        continue;  // the game is over on this road
      }
      if (rules.chapter_ends(next)) {
        result.can_end = true;
        const ChapterStart end = next_start(next);
        if (ends.insert(start_key(end)).second) {
          result.ends.push_back(end);
          result.end_roads.push_back(road_to(visits, at, move));
        }
        continue;
      }
      visit(next, {at, start, move});
    }
  }
  result.states = seen.size();
  return result;
}

std::bitset<FLAG_COUNT> flags_read(const Bytes& tables) {
  const StoryTables t{tables.data()};
  std::bitset<FLAG_COUNT> read;
  for (int i = 0; i < ETAT_COUNT; ++i) {
    const EtatRecord e = t.etat(i);
    for (int k = 0; k < ETAT_REQUIRED_FLAGS; ++k) read[e.required_flag(k)] = true;
    for (int c = 0; c < ETAT_CHOICES; ++c) {
      for (int k = 0; k < CHOICE_CONDITIONS; ++k) read[e.choice_condition(c, k)] = true;
    }
  }
  read.reset(0);  // a byte 0 asks nothing
  return read;
}

}  // namespace vorn2::studio
