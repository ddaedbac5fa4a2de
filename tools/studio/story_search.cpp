#include "story_search.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <set>

#include "core/story_tables.h"
#include "core/zone_roles.h"
#include "input/pointer.h"
#include "picture/pictures.h"
#include "reached_states.h"
#include "story/pictures_on_screen.h"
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
};

// The zones live when the zones in `live` are (see Move): bit z for zone z.
std::uint16_t zones_live(int live) {
  std::array<std::uint8_t, FLAG_COUNT> flags{};
  flags[MEET_USED_FLAG] = live & 1;
  for (int z = FIRST_PICTURE_ZONE; z <= LAST_PICTURE_ZONE; ++z) {
    flags[static_cast<std::size_t>(picture_zone_open_flag(z))] = (live >> (z - FIRST_PICTURE_ZONE + 1)) & 1;
  }
  GameState g;
  g.story_flags = flags.data();
  std::uint16_t zones = 0;
  for (int z = 1; z <= ZONE_COUNT; ++z) {
    if (zone_live(g, z)) zones = static_cast<std::uint16_t>(zones | 1u << z);
  }
  return zones;
}

// The engine's rules for one chapter, applied to states.
class Rules {
 public:
  Rules(const Bytes& tables, int chapter) : tables_(tables), t_{tables_.data()}, chapter_(chapter) { hittable_zones(); }

  // The zones the player can choose when the zones in `live` are live (see
  // Move): the first live zone under some place of the pointer's hot spot.
  std::uint16_t zones(int live) const { return hittable_[static_cast<std::size_t>(live)]; }

  // What choosing `zone` does: the zone test's own flags, then the action.
  // (The flags that nothing reads are forgotten when the state is packed.)
  // Whether the chapter ends there, back in the main loop.
  bool choose(State& s, int zone) {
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
    return s.choice == MAIN_LOOP && chapter_over(g);
  }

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

  // For each liveness, the zones that are the first live zone under some
  // place of the pointer's hot spot. A place is known by the zones that hold
  // it, and few places differ in that.
  void hittable_zones() {
    std::set<std::uint16_t> holding;
    for (int row = POINTER_ROW_MIN; row <= POINTER_ROW_MAX; ++row) {
      for (int column = POINTER_COLUMN_MIN; column <= POINTER_COLUMN_MAX; ++column) {
        const PointerSpot spot = pointer_spot(row, column);
        std::uint16_t zones = 0;
        for (int z = 1; z <= ZONE_COUNT; ++z) {
          if (t_.zone(z).contains(spot.x, spot.y)) zones = static_cast<std::uint16_t>(zones | 1u << z);
        }
        holding.insert(zones);
      }
    }
    for (int live = 0; live < LIVENESS_STATES; ++live) {
      const std::uint16_t live_zones = zones_live(live);
      std::uint16_t& hittable = hittable_[static_cast<std::size_t>(live)];
      for (const std::uint16_t zones : holding) {
        const auto first = static_cast<std::uint16_t>(zones & live_zones);
        hittable = static_cast<std::uint16_t>(hittable | (first & -first));  // its lowest zone
      }
    }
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
  std::array<std::uint16_t, LIVENESS_STATES> hittable_{};
};

State start_state(const Bytes& tables, const ChapterStart& start, const std::bitset<FLAG_COUNT>& kept) {
  State s;
  for (int f = TURN_FLAG_COUNT; f < FLAG_COUNT; ++f) {
    const auto n = static_cast<std::size_t>(f);
    s.flags[n] = start.flags[n] && kept[n] ? 1 : 0;
  }
  std::copy_n(tables.begin() + PERSON_TABLE_OFFSET, PERSON_TABLE_BYTES, s.persons.begin());
  s.current_person = start.current_person;
  s.current_step = start.current_step;
  s.current_etat = start.current_etat;
  s.persons_met = start.persons_met;
  s.shown_picture = start.shown_picture;
  return s;
}

// Flags 8k..8k + 7 as one word, flag 8k + i in byte i, and back.
std::uint64_t eight_flags(const std::uint8_t* flags) {
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, flags, sizeof word);
  } else {
    for (int i = 0; i < 8; ++i) word |= std::uint64_t{flags[i]} << (8 * i);
  }
  return word;
}

void put_eight_flags(std::uint8_t* flags, std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(flags, &word, sizeof word);
  } else {
    for (int i = 0; i < 8; ++i) flags[i] = static_cast<std::uint8_t>(word >> (8 * i));
  }
}

// For each byte of eight bits, the eight flags: bit i of the byte in byte i.
constexpr std::array<std::uint64_t, 256> EIGHT_FLAGS_OF_BITS = [] {
  std::array<std::uint64_t, 256> table{};
  for (std::size_t bits = 0; bits < table.size(); ++bits) {
    for (int i = 0; i < 8; ++i) table[bits] |= std::uint64_t{(bits >> i) & 1} << (8 * i);
  }
  return table;
}();

// Between a state and its packed form: the flags that nothing reads are
// forgotten, so that states differing only in them are one; of the persons,
// the bytes play changes are kept, the others are the chapter's.
class Packing {
 public:
  Packing(const Bytes& tables, const std::bitset<FLAG_COUNT>& kept) {
    for (int f = 0; f < FLAG_COUNT; ++f) {
      if (!kept[static_cast<std::size_t>(f)]) continue;
      kept_[static_cast<std::size_t>(f / 64)] |= std::uint64_t{1} << (f % 64);
      if (kept_eights_.empty() || kept_eights_.back() != static_cast<std::size_t>(f / 8)) kept_eights_.push_back(f / 8);
    }
    std::copy_n(tables.begin() + PERSON_TABLE_OFFSET, PERSON_TABLE_BYTES, persons_.begin());
  }

  PackedState pack(const State& s) const {
    PackedState p;
    // Eight flags at a time: each is 0 or 1, and the multiplication gathers
    // the low bits of the eight bytes into the top byte, flag 8k + i in bit i.
    for (const std::size_t k : kept_eights_) {
      const std::uint64_t bits = ((eight_flags(&s.flags[8 * k]) & 0x0101010101010101u) * 0x0102040810204080u) >> 56;
      p.flags[k / 8] |= bits << (8 * (k % 8));
    }
    for (std::size_t w = 0; w < p.flags.size(); ++w) p.flags[w] &= kept_[w];
    for (int n = 1; n <= PERSON_COUNT; ++n) {
      const PersonRecord person = person_in<const std::uint8_t>(s.persons.data(), n);
      p.steps[static_cast<std::size_t>(n - 1)] = person.step();
      if (person.met() != chapter_person(n).met()) p.met_in_play |= 1u << (n - 1);
    }
    p.current_step = s.current_step;
    p.current_etat = s.current_etat;
    p.current_person = s.current_person;
    p.persons_met = s.persons_met;
    p.shown_picture = s.shown_picture;
    p.choice = s.choice;
    return p;
  }

  // Sets every byte of `s` that a state holds, so that `s` can be used again.
  void unpack(const PackedState& p, State& s) const {
    // The flags kept eight at a time; only they can be set.
    s.flags.fill(0);
    for (const std::size_t k : kept_eights_) {
      put_eight_flags(&s.flags[8 * k], EIGHT_FLAGS_OF_BITS[(p.flags[k / 8] >> (8 * (k % 8))) & 0xFF]);
    }
    s.persons = persons_;
    for (int n = 1; n <= PERSON_COUNT; ++n) {
      const PersonWriter person = person_in(s.persons.data(), n);
      person.set_step(p.steps[static_cast<std::size_t>(n - 1)]);
      if (p.met_in_play & (1u << (n - 1))) person.set_met(1);
    }
    s.current_step = p.current_step;
    s.current_etat = p.current_etat;
    s.current_person = p.current_person;
    s.persons_met = p.persons_met;
    s.shown_picture = p.shown_picture;
    s.choice = p.choice;
  }

 private:
  PersonRecord chapter_person(int n) const { return person_in(persons_.data(), n); }

  std::array<std::uint64_t, FLAG_COUNT / 64> kept_{};  // the flags kept, as PackedState holds them
  std::vector<std::size_t> kept_eights_;               // k for each flags 8k..8k + 7 that holds a kept one
  std::array<std::uint8_t, PERSON_TABLE_BYTES> persons_{};
};

bool flag_set(const PackedState& p, int f) { return (p.flags[static_cast<std::size_t>(f / 64)] >> (f % 64)) & 1; }

// Which zones are live, as Move::live says: bit 0 the meeting zone's flag,
// bits 1-5 the picture zones' open flags.
int liveness(const PackedState& p) {
  int live = flag_set(p, MEET_USED_FLAG) ? 1 : 0;
  for (int z = FIRST_PICTURE_ZONE; z <= LAST_PICTURE_ZONE; ++z) {
    if (flag_set(p, picture_zone_open_flag(z))) live |= 2 << (z - FIRST_PICTURE_ZONE);
  }
  return live;
}

// What the next chapter starts with: flags 0-19 are cleared there.
ChapterStart next_start(const PackedState& s) {
  ChapterStart start{{}, s.current_person, s.current_step, s.current_etat, s.persons_met, s.shown_picture};
  for (int f = TURN_FLAG_COUNT; f < FLAG_COUNT; ++f) start.flags[static_cast<std::size_t>(f)] = flag_set(s, f);
  return start;
}

PackedState start_key(const ChapterStart& start) {
  PackedState p;
  for (int f = 0; f < FLAG_COUNT; ++f) {
    if (start.flags[static_cast<std::size_t>(f)])
      p.flags[static_cast<std::size_t>(f / 64)] |= std::uint64_t{1} << (f % 64);
  }
  p.current_person = start.current_person;
  p.current_step = start.current_step;
  p.current_etat = start.current_etat;
  p.persons_met = start.persons_met;
  p.shown_picture = start.shown_picture;
  p.choice = MAIN_LOOP;
  return p;
}

// A state the search reached (by its index), and the move that reached it
// from its parent; a start is its own parent.
struct Visit {
  std::uint32_t parent = 0;
  std::uint32_t start = 0;
  std::uint8_t zone = 0;
  std::uint8_t live = 0;
};

Road road_to(const std::deque<Visit>& visits, std::size_t at, const Move& last) {
  Road road{visits[at].start, {last}};
  for (std::size_t v = at; visits[v].parent != v; v = visits[v].parent) {
    road.moves.push_back(Move{visits[v].zone, visits[v].live});
  }
  std::reverse(road.moves.begin(), road.moves.end());
  return road;
}

}  // namespace

int zone_under_pointer(const Bytes& tables, int live, int row, int column) {
  const std::uint16_t live_zones = zones_live(live);
  const StoryTables t{tables.data()};
  const PointerSpot spot = pointer_spot(row, column);
  for (int z = 1; z <= ZONE_COUNT; ++z) {
    if ((live_zones >> z & 1) && t.zone(z).contains(spot.x, spot.y)) return z;
  }
  return 0;
}

// The search goes breadth first: the states reached, in the order reached,
// are also the queue of the states to go on from.
SearchResult search_chapter(const Bytes& tables, int chapter, const std::vector<ChapterStart>& starts,
                            const std::bitset<FLAG_COUNT>& relevant, std::size_t bound) {
  SearchResult result;
  std::bitset<FLAG_COUNT> kept = relevant;
  kept[MEET_USED_FLAG] = true;
  for (int z = FIRST_PICTURE_ZONE; z <= LAST_PICTURE_ZONE; ++z)
    kept[static_cast<std::size_t>(picture_zone_open_flag(z))] = true;
  Rules rules(tables, chapter);
  rules.seen = &result.seen;
  const Packing packing(tables, kept);
  ReachedStates reached;
  ReachedStates ends;
  std::deque<Visit> visits;
  const auto visit = [&](const PackedState& s, std::size_t parent, std::size_t start, const Move& move) {
    if (!reached.insert(s)) return;
    visits.push_back({static_cast<std::uint32_t>(parent), static_cast<std::uint32_t>(start),
                      static_cast<std::uint8_t>(move.zone), static_cast<std::uint8_t>(move.live)});
  };
  for (std::size_t i = 0; i < starts.size(); ++i) {
    visit(packing.pack(start_state(tables, starts[i], kept)), visits.size(), i, {});
  }
  State here;  // the state the moves are made in, unpacked once
  State next;  // each move's state, a fresh copy of it
  for (std::size_t at = 0; at < reached.size(); ++at) {
    if (reached.size() > bound) {
      result.cut = true;
      break;
    }
    const PackedState packed = reached[at];
    const std::size_t start = visits[at].start;
    const int live = liveness(packed);
    // Esc, and the quit prompt answered no: the engine forgets the picture on
    // the screen. (Here and below, a move that changes nothing reaches a
    // state already reached, and is not looked up.)
    if (packed.shown_picture != NO_PICTURE_SHOWN) {
      PackedState refused = packed;
      refused.shown_picture = NO_PICTURE_SHOWN;
      visit(refused, at, start, {0, live});
    }
    const std::uint16_t zones = rules.zones(live);
    packing.unpack(packed, here);
    for (int z = 1; z <= ZONE_COUNT; ++z) {
      if (!(zones & (1u << z))) continue;
      const Move move{z, live};
      next = here;
      result.seen.zones.set(static_cast<std::size_t>(z));
      rules.shown_open = -1;
      const bool chapter_ends = rules.choose(next, z);
      if (rules.shown_open >= 0 && !result.etat_roads.contains(rules.shown_open)) {
        result.etat_roads[rules.shown_open] = road_to(visits, at, move);
      }
      if (rules.last_picture) {
        if (!result.last_picture) result.last_picture_road = road_to(visits, at, move);
        result.last_picture = true;
        rules.last_picture = false;
        continue;  // the game is over on this road
      }
      const PackedState packed_next = packing.pack(next);
      if (chapter_ends) {
        result.can_end = true;
        const ChapterStart end = next_start(packed_next);
        if (ends.insert(start_key(end))) {
          result.ends.push_back(end);
          result.end_roads.push_back(road_to(visits, at, move));
        }
        continue;
      }
      if (!(packed_next == packed)) visit(packed_next, at, start, move);
    }
  }
  result.states = reached.size();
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
