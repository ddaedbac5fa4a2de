#include "story_search.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_set>

#include "authoring/story_patches.h"

namespace vorn2::studio {

namespace {

using authoring::Bytes;

constexpr int PERSONS = 20;
constexpr int TURN_FLAGS = 20;  // flags 0-19, cleared at every chapter start
constexpr int PERSON_SIZE = 4;
constexpr int ANIMATION_SIZE = 28;
constexpr int ZONE_SIZE = 14;
constexpr int ZONES = 12;
constexpr int ETATS = 110;
constexpr int ETAT_SIZE = 108;
constexpr int ANIMATION_BASE = 50;
constexpr int LAST_PICTURE_NUMBER = 61;
constexpr int FRAME_COUNT = 128;
constexpr int ANIMATION_FRAMES = 5;
constexpr int FLAG_CLEAR_BASE = 50;
constexpr int STEP_CHAPTER_END = 99;
constexpr int LAST_FRAME = 13;
constexpr int LAST_CHAPTER = 6;
constexpr int ZONE_PREVIOUS_CHOICE = 1;
constexpr int ZONE_NEXT_CHOICE = 2;
constexpr int ZONE_PREVIOUS_PERSON = 3;
constexpr int ZONE_NEXT_PERSON = 4;
constexpr int ZONE_TALK = 5;
constexpr int ZONE_CONFIRM = 6;
constexpr int ZONE_MEET = 7;
constexpr int FIRST_PICTURE_ZONE = 8;
constexpr int MEET_USED_FLAG = 0;
constexpr int FIRST_OPEN_FLAG = 10;  // picture zone z is live while flag z + 2 is set
constexpr int LIVENESS_STATES = 64;  // flag 0 and flags 10-14
constexpr std::int16_t PORTRAIT_X = 6;
constexpr std::int16_t PORTRAIT_Y = 144;
constexpr std::int8_t MAIN_LOOP = -1;
constexpr std::uint8_t NO_PICTURE_SHOWN = 255;

std::int16_t le16(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | p[1] << 8); }

// One moment of play at which the player chooses: in the main loop, or in
// the choice loop of the current etat with `choice` on screen.
struct State {
  std::bitset<FLAGS> flags;
  std::array<std::uint8_t, PERSONS> step{};
  std::bitset<PERSONS> met;
  std::uint8_t current_person = 0;
  std::uint8_t persons_met = 0;
  std::uint8_t shown_picture = NO_PICTURE_SHOWN;
  std::int8_t choice = MAIN_LOOP;
  std::int16_t current_step = 0;
  std::int16_t current_etat = 0;

  std::string key() const {
    std::string k;
    for (int w = 0; w < FLAGS / 64; ++w) {
      std::uint64_t bits = 0;
      for (int b = 0; b < 64; ++b) bits |= std::uint64_t{flags[static_cast<std::size_t>(64 * w + b)]} << b;
      k.append(reinterpret_cast<const char*>(&bits), sizeof bits);
    }
    k.append(reinterpret_cast<const char*>(step.data()), step.size());
    const auto met_bits = static_cast<std::uint32_t>(met.to_ulong());
    for (const auto v :
         {static_cast<std::int64_t>(met_bits), std::int64_t{current_person}, std::int64_t{persons_met},
          std::int64_t{shown_picture}, std::int64_t{choice}, std::int64_t{current_step}, std::int64_t{current_etat}}) {
      k.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    return k;
  }
};

// Which zones are live in `s`, as Move::live says.
int live_zones(const State& s) {
  int live = s.flags[MEET_USED_FLAG] ? 1 : 0;
  for (int k = 0; k < 5; ++k) live |= s.flags[static_cast<std::size_t>(FIRST_OPEN_FLAG + k)] ? 2 << k : 0;
  return live;
}

// The engine's rules for one chapter, applied to states.
class Rules {
 public:
  Rules(const Bytes& tables, int chapter, const std::bitset<FLAGS>& relevant)
      : t_(tables), chapter_(chapter), relevant_(relevant) {
    for (int live = 0; live < LIVENESS_STATES; ++live) hittable_[static_cast<std::size_t>(live)] = hittable_zones(live);
  }

  // The zones the player can choose in `s`: the first live zone under some
  // place of the pointer's hot spot.
  std::uint16_t zones(const State& s) const { return hittable_[static_cast<std::size_t>(live_zones(s))]; }

  // What choosing `zone` does: the zone test's own flags, then the action.
  void choose(State& s, int zone) {
    if (zone == ZONE_MEET) set_flag(s, MEET_USED_FLAG, true);
    if (zone >= FIRST_PICTURE_ZONE) set_flag(s, zone + 7, true);
    if (s.choice == MAIN_LOOP) {
      main_action(s, zone);
    } else {
      choice_action(s, zone);
    }
  }

  bool chapter_ends(const State& s) const {
    if (s.choice != MAIN_LOOP) return false;
    for (std::uint8_t step : s.step) {
      if (step == STEP_CHAPTER_END) return true;
    }
    return false;
  }

  bool last_picture = false;

 private:
  const std::uint8_t* zone(int z) const { return t_.data() + authoring::ZONE_TABLE_OFFSET + (z - 1) * ZONE_SIZE; }
  const std::uint8_t* etat(int i) const { return t_.data() + authoring::ETAT_TABLE_OFFSET + i * ETAT_SIZE; }
  const std::uint8_t* animation(int k) const {
    return t_.data() + authoring::ANIMATION_TABLE_OFFSET + k * ANIMATION_SIZE;
  }
  int first_etat(int p) const {
    return t_[static_cast<std::size_t>(authoring::PERSON_TABLE_OFFSET + (p - 1) * PERSON_SIZE)];
  }

  std::uint16_t hittable_zones(int live) const {
    std::uint16_t zones = 0;
    for (int row = 1; row <= 23; ++row) {
      for (int column = 1; column <= 38; ++column) {
        const int z = zone_under_pointer(t_, live, row, column);
        if (z != 0) zones = static_cast<std::uint16_t>(zones | 1u << z);
      }
    }
    return zones;
  }

  void set_flag(State& s, int f, bool v) const {
    if (relevant_[static_cast<std::size_t>(f)]) s.flags[static_cast<std::size_t>(f)] = v;
  }
  void effect(State& s, std::uint8_t v) const {
    if (v != 0) set_flag(s, v < FLAG_CLEAR_BASE ? v : v - FLAG_CLEAR_BASE, v < FLAG_CLEAR_BASE);
  }
  static bool holds(const State& s, const std::uint8_t* required) {
    for (int i = 0; i < 5; ++i) {
      if (required[i] != 0 && !s.flags[required[i]]) return false;
    }
    return true;
  }

  void draw_frame(int n, std::int16_t x, std::int16_t y) {
    if (n <= 0 || n > FRAME_COUNT) return;
    const int r = x & 7;
    const int rounded = r < 4 ? x - r : x + 8 - r;
    if (n == LAST_FRAME && chapter_ == LAST_CHAPTER && rounded == 0 && y == 0) last_picture = true;
  }

  void show_picture(State& s, int n, std::int16_t x, std::int16_t y) {
    if (n <= 0 || n > LAST_PICTURE_NUMBER || n == s.shown_picture) return;
    s.shown_picture = static_cast<std::uint8_t>(n);
    if (n < ANIMATION_BASE) {
      draw_frame(n, x, y);
      return;
    }
    const std::uint8_t* a = animation(n - ANIMATION_BASE);
    for (int i = 0; i < std::min<int>(a[0], ANIMATION_FRAMES) && !last_picture; ++i) {
      draw_frame(a[2 + i], le16(a + 8 + 2 * i), le16(a + 18 + 2 * i));
    }
  }

  void select_person(State& s, int direction) {
    const int p = s.current_person;
    if (p == 0 || p > PERSONS) return;
    int k = p - 1;
    const int end = direction < 0 ? 0 : PERSONS - 1;
    while (k != end) {
      k += direction;
      if (s.step[static_cast<std::size_t>(k)] != 0) break;
    }
    const int step = s.step[static_cast<std::size_t>(k)];
    if (step == 0) return;
    draw_frame(k + 1, PORTRAIT_X, PORTRAIT_Y);
    s.current_step = static_cast<std::int16_t>(step);
    s.current_etat = static_cast<std::int16_t>(first_etat(k + 1) + step - 1);
    s.current_person = static_cast<std::uint8_t>(k + 1);
  }

  void meet(State& s) {
    for (int slot = 0; slot < 5; ++slot) {
      const int p = zone(ZONE_MEET)[8 + slot];
      if (p == 0 || p > PERSONS || s.met[static_cast<std::size_t>(p - 1)]) continue;
      s.met[static_cast<std::size_t>(p - 1)] = true;
      s.step[static_cast<std::size_t>(p - 1)] = 1;
      s.current_step = 1;
      if (slot == 0) {
        s.current_person = static_cast<std::uint8_t>(p);
        s.current_etat = static_cast<std::int16_t>(first_etat(p));
        show_picture(s, p, PORTRAIT_X, PORTRAIT_Y);
      }
    }
    s.persons_met = 1;
  }

  void apply_choice(State& s, int c) {
    const std::uint8_t* e = etat(s.current_etat);
    const int pairs = holds(s, e + 28 + 5 * c) ? 44 : 68;
    for (int k = 0; k < 4; ++k) {
      const int p = e[pairs + 8 * c + 2 * k];
      if (p >= 1 && p <= PERSONS) s.step[static_cast<std::size_t>(p - 1)] = e[pairs + 8 * c + 2 * k + 1];
    }
    for (int i = 0; i < 5; ++i) effect(s, e[92 + 5 * c + i]);
    if (s.current_person >= 1 && s.current_person <= PERSONS) {
      s.current_step = s.step[static_cast<std::size_t>(s.current_person - 1)];
      s.current_etat = static_cast<std::int16_t>(first_etat(s.current_person) + s.current_step - 1);
    }
  }

  // Runs etats as a talk does until one waits for a choice or the talk ends.
  void go_on_talking(State& s) {
    s.choice = MAIN_LOOP;
    while (s.current_etat >= 0 && s.current_etat < ETATS && !last_picture) {
      const std::uint8_t* e = etat(s.current_etat);
      if (!holds(s, e)) {
        show_picture(s, e[9], le16(e + 14), le16(e + 16));
        return;
      }
      show_picture(s, e[7], le16(e + 10), le16(e + 12));
      if (last_picture) return;
      for (int i = 0; i < 5; ++i) effect(s, e[18 + i]);
      if (e[24] != 0) {
        s.choice = 0;
        return;
      }
      apply_choice(s, 0);
      return;  // an etat without choices ends the talk
    }
  }

  void main_action(State& s, int z) {
    switch (z) {
      case ZONE_PREVIOUS_PERSON:
        if (s.persons_met == 1) select_person(s, -1);
        break;
      case ZONE_NEXT_PERSON:
        if (s.persons_met == 1) select_person(s, +1);
        break;
      case ZONE_TALK:
        if (s.persons_met != 0 && s.current_step != 0) go_on_talking(s);
        break;
      case ZONE_MEET:
        meet(s);
        break;
      default:
        if (z >= FIRST_PICTURE_ZONE && chapter_ != LAST_CHAPTER) show_picture(s, zone(z)[8], PORTRAIT_X, PORTRAIT_Y);
        break;
    }
  }

  void choice_action(State& s, int z) {
    const std::uint8_t* e = etat(s.current_etat);
    if (z == ZONE_PREVIOUS_CHOICE && s.choice > 0 && e[24 + s.choice - 1] != 0) --s.choice;
    if (z == ZONE_NEXT_CHOICE && s.choice < 2 && e[24 + s.choice + 1] != 0) ++s.choice;
    if (z != ZONE_CONFIRM) return;
    apply_choice(s, s.choice);
    s.choice = MAIN_LOOP;
    if (s.current_step != 0) go_on_talking(s);
  }

  const Bytes& t_;
  int chapter_;
  std::bitset<FLAGS> relevant_;
  std::array<std::uint16_t, LIVENESS_STATES> hittable_{};
};

State start_state(const Bytes& tables, const ChapterStart& start, const std::bitset<FLAGS>& relevant) {
  State s;
  s.flags = start.flags & relevant;
  for (int n = 0; n < TURN_FLAGS; ++n) s.flags[static_cast<std::size_t>(n)] = false;
  for (int p = 0; p < PERSONS; ++p) {
    s.met[static_cast<std::size_t>(p)] = tables[static_cast<std::size_t>(p * PERSON_SIZE + 1)] != 0;
    s.step[static_cast<std::size_t>(p)] = tables[static_cast<std::size_t>(p * PERSON_SIZE + 2)];
  }
  s.current_person = start.current_person;
  s.current_step = start.current_step;
  s.current_etat = start.current_etat;
  s.persons_met = start.persons_met;
  s.shown_picture = start.shown_picture;
  return s;
}

// What the next chapter starts with: flags 0-19 are cleared there.
ChapterStart next_start(const State& s) {
  ChapterStart start{s.flags, s.current_person, s.current_step, s.current_etat, s.persons_met, s.shown_picture};
  for (int n = 0; n < TURN_FLAGS; ++n) start.flags[static_cast<std::size_t>(n)] = false;
  return start;
}

std::string start_key(const ChapterStart& start) {
  State s;
  s.flags = start.flags;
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
  const int x = 8 * column + 3;
  const int y = 8 * row + 5;
  for (int z = 1; z <= ZONES; ++z) {
    const bool on = z == ZONE_MEET ? (live & 1) == 0 : z < ZONE_MEET || (live & (2 << (z - FIRST_PICTURE_ZONE))) != 0;
    const std::uint8_t* r = tables.data() + authoring::ZONE_TABLE_OFFSET + (z - 1) * ZONE_SIZE;
    if (on && le16(r) <= x && x <= le16(r + 4) && le16(r + 2) <= y && y <= le16(r + 6)) return z;
  }
  return 0;
}

SearchResult search_chapter(const Bytes& tables, int chapter, const std::vector<ChapterStart>& starts,
                            const std::bitset<FLAGS>& relevant, std::size_t bound) {
  SearchResult result;
  std::bitset<FLAGS> kept = relevant;
  kept[MEET_USED_FLAG] = true;
  for (int k = 0; k < 5; ++k) kept[static_cast<std::size_t>(FIRST_OPEN_FLAG + k)] = true;
  Rules rules(tables, chapter, kept);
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
    // Esc, and the quit prompt answered no: the engine forgets the picture on the screen.
    State refused = s;
    refused.shown_picture = NO_PICTURE_SHOWN;
    visit(refused, {at, start, {0, live_zones(s)}});
    const std::uint16_t zones = rules.zones(s);
    for (int z = 1; z <= ZONES; ++z) {
      if (!(zones & (1u << z))) continue;
      const Move move{z, live_zones(s)};
      State next = s;
      rules.choose(next, z);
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

std::bitset<FLAGS> flags_read(const Bytes& tables) {
  std::bitset<FLAGS> read;
  for (int i = 0; i < ETATS; ++i) {
    const std::uint8_t* e = tables.data() + authoring::ETAT_TABLE_OFFSET + i * ETAT_SIZE;
    for (int k = 0; k < 5; ++k) {
      read[e[k]] = true;
      for (int c = 0; c < 3; ++c) read[e[28 + 5 * c + k]] = true;
    }
  }
  read.reset(0);  // a byte 0 asks nothing
  return read;
}

}  // namespace vorn2::studio
