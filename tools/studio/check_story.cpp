#include "check_story.h"

#include <algorithm>
#include <set>

#include "authoring/story_patches.h"

namespace vorn2::studio {

namespace {

using authoring::Bytes;

constexpr int PERSONS = 20;
constexpr int PERSON_SIZE = 4;
constexpr int ANIMATION_SIZE = 28;
constexpr int ZONE_SIZE = 14;
constexpr int ZONES = 12;
constexpr int ETATS = 110;
constexpr int ETAT_SIZE = 108;
constexpr int ANIMATION_BASE = 50;
constexpr int LAST_PICTURE_NUMBER = 61;
constexpr int LAST_FRAME = 49;
constexpr int ANIMATION_FRAMES = 5;
constexpr int LAST_SETTABLE_FLAG = 49;
constexpr int STEP_CHAPTER_END = 99;
constexpr int ZONE_MEET = 7;
constexpr int FIRST_PICTURE_ZONE = 8;
constexpr int LAST_CHAPTER = 6;
constexpr int PORTRAIT_X = 6;
constexpr int PORTRAIT_Y = 144;
constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 200;

int le16(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | p[1] << 8); }
bool empty(const std::uint8_t* r, int size) {
  return std::all_of(r, r + size, [](std::uint8_t b) { return b == 0; });
}

class StoryCheck {
 public:
  StoryCheck(const Bytes& t, const ChapterFacts& f, const ChapterNames& n, Findings& out)
      : t_(t), f_(f), n_(n), out_(out) {}

  void run() {
    for (int p = 1; p <= PERSONS; ++p) {
      if (person(p)[2] != 0) appears_.insert(p);
    }
    for (int i = 0; i < ETATS; ++i) {
      if (!empty(etat(i), ETAT_SIZE)) check_etat(i);
    }
    for (int z = 1; z <= ZONES; ++z) {
      if (!empty(zone(z), ZONE_SIZE)) check_zone(z);
    }
    for (int p = 1; p <= PERSONS; ++p) {
      if (appears_.contains(p)) check_person(p);
    }
    for (int k : animations_) check_animation(k);
  }

 private:
  const std::uint8_t* person(int p) const { return t_.data() + authoring::PERSON_TABLE_OFFSET + (p - 1) * PERSON_SIZE; }
  const std::uint8_t* animation(int k) const {
    return t_.data() + authoring::ANIMATION_TABLE_OFFSET + k * ANIMATION_SIZE;
  }
  const std::uint8_t* zone(int z) const { return t_.data() + authoring::ZONE_TABLE_OFFSET + (z - 1) * ZONE_SIZE; }
  const std::uint8_t* etat(int i) const { return t_.data() + authoring::ETAT_TABLE_OFFSET + i * ETAT_SIZE; }

  void add(const std::string& place, const std::string& what) { out_.add(n_.story, place, what); }

  void text(int v, const std::string& place) {
    if (v > f_.texts) {
      add(place, "text " + std::to_string(v) + " does not exist; the chapter has " + std::to_string(f_.texts) +
                     (f_.texts == 1 ? " text" : " texts"));
    }
  }

  void required(const std::uint8_t* b, const std::string& place) {
    for (int i = 0; i < 5; ++i) {
      if (b[i] > LAST_SETTABLE_FLAG) {
        add(place, "requires flag " + std::to_string(b[i]) +
                       ", which story data cannot set (it sets flags 1-49), so this never holds");
      }
    }
  }

  // A single frame drawn with its top-left corner at (x, y).
  void frame(int v, int x, int y, const std::string& place) {
    if (v < 1 || v > LAST_FRAME) {
      add(place, "frame " + std::to_string(v) + " is no chapter frame (1-49)");
      return;
    }
    const FrameCheck c = f_.frame(v);
    if (!c.decodes) {
      add(place, n_.frame(v) + " is a frame the engine does not draw");
      return;
    }
    const int r = x & 7;
    const int drawn = r < 4 ? x - r : x + 8 - r;
    if (drawn < 0 || y < 0 || drawn + c.width > SCREEN_WIDTH || y + c.height > SCREEN_HEIGHT) {
      add(place, n_.frame(v) + " (" + std::to_string(c.width) + " x " + std::to_string(c.height) + ") at (" +
                     std::to_string(x) + ", " + std::to_string(y) + ") runs off the 320 x 200 screen");
    }
  }

  void picture(int v, int x, int y, const std::string& place) {
    if (v == 0) return;
    if (v > LAST_PICTURE_NUMBER) {
      add(place, "picture " + std::to_string(v) + " does not exist (frames are 1-49, animations 50-61)");
    } else if (v >= ANIMATION_BASE) {
      animations_.insert(v - ANIMATION_BASE);
    } else {
      frame(v, x, y, place);
    }
  }

  // The talk that ends the chapter through its own person runs that person's etat first + 98 next.
  void outcome(const std::uint8_t* pairs, int etat_index, const std::string& place) {
    for (int k = 0; k < 4; ++k) {
      const int p = pairs[2 * k];
      const int step = pairs[2 * k + 1];
      if (p == 0) continue;
      if (p > PERSONS) {
        add(place, "person " + std::to_string(p) + " does not exist (persons are 1-20)");
        continue;
      }
      if (step != 0) appears_.insert(p);
      const int first = person(p)[0];
      if (step != 0 && step != STEP_CHAPTER_END && first + step - 1 >= ETATS) {
        add(place, n_.person(p) + " goes to step " + std::to_string(step) + ", etat " +
                       std::to_string(first + step - 1) + ", past the 110 etats");
      }
      const bool own = etat_index >= first && etat_index < first + STEP_CHAPTER_END - 1;
      const int next = first + STEP_CHAPTER_END - 1;
      if (step == STEP_CHAPTER_END && own && next < ETATS && !empty(etat(next), ETAT_SIZE)) {
        add(place, n_.person(p) + " ends the chapter while talking, so the talk goes on with " + n_.etat(next));
      }
    }
  }

  void check_etat(int i) {
    const std::uint8_t* e = etat(i);
    const std::string place = "etat " + n_.etat(i);
    required(e, place);
    text(e[6], place + ", text");
    text(e[8], place + ", blocked text");
    picture(e[7], le16(e + 10), le16(e + 12), place + ", picture");
    picture(e[9], le16(e + 14), le16(e + 16), place + ", blocked picture");
    // The choices offered, and choice 0, whose outcome an etat without choices applies.
    for (int c = 0; c < 3 && (c == 0 || e[24 + c - 1] != 0); ++c) {
      if (c > 0 && e[24 + c] == 0) break;
      const std::string choice = place + ", choice " + std::to_string(c + 1);
      text(e[24 + c], choice + ", text");
      required(e + 28 + 5 * c, choice);
      outcome(e + 44 + 8 * c, i, choice);
      outcome(e + 68 + 8 * c, i, choice);
    }
  }

  void check_zone(int z) {
    const std::uint8_t* r = zone(z);
    const std::string place = "zone " + authoring::ZONE_ROLE_NAMES[static_cast<std::size_t>(z - 1)];
    bool reachable = false;
    for (int row = 1; row <= 23 && !reachable; ++row) {
      for (int column = 1; column <= 38 && !reachable; ++column) {
        const int x = 8 * column + 3;
        const int y = 8 * row + 5;
        reachable = le16(r) <= x && x <= le16(r + 4) && le16(r + 2) <= y && y <= le16(r + 6);
      }
    }
    if (!reachable) add(place, "the pointer cannot reach the zone");
    if (z == ZONE_MEET) {
      for (int slot = 0; slot < 5; ++slot) {
        const int p = r[8 + slot];
        if (p > PERSONS) add(place, "person " + std::to_string(p) + " does not exist (persons are 1-20)");
        if (p >= 1 && p <= PERSONS) appears_.insert(p);
      }
    } else if (z >= FIRST_PICTURE_ZONE && f_.chapter == LAST_CHAPTER) {
      text(r[8], place + ", text");
    } else if (z >= FIRST_PICTURE_ZONE) {
      picture(r[8], PORTRAIT_X, PORTRAIT_Y, place + ", picture");
    }
  }

  void check_person(int p) {
    const std::string place = "person " + n_.person(p);
    const int first = person(p)[0];
    const int step = person(p)[2];
    if (first >= ETATS) add(place, "the first etat, " + std::to_string(first) + ", is past the 110 etats");
    if (step != 0 && step != STEP_CHAPTER_END && first < ETATS && first + step - 1 >= ETATS) {
      add(place, "starts at step " + std::to_string(step) + ", past the 110 etats");
    }
    frame(p, PORTRAIT_X, PORTRAIT_Y, place + ", portrait");
  }

  void check_animation(int k) {
    const std::uint8_t* a = animation(k);
    const std::string place = "animation " + n_.animation(k);
    if (a[0] == 0) add(place, "the animation has no frames");
    if (a[0] > ANIMATION_FRAMES) add(place, std::to_string(a[0]) + " frames; the engine draws at most 5");
    for (int i = 0; i < std::min<int>(a[0], ANIMATION_FRAMES); ++i) {
      frame(a[2 + i], le16(a + 8 + 2 * i), le16(a + 18 + 2 * i), place + ", frame " + std::to_string(i + 1));
    }
  }

  const Bytes& t_;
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
