#include "extract_story.h"

#include <algorithm>
#include <optional>

#include "authoring/story_patches.h"
#include "generated_names.h"
#include "toml_text.h"

namespace vorn2::studio {

namespace {

using authoring::Bytes;

constexpr int PERSONS = 20;
constexpr int PERSON_SIZE = 4;
constexpr int ANIMATIONS = 12;
constexpr int ANIMATION_SIZE = 28;
constexpr int ZONES = 12;
constexpr int ZONE_SIZE = 14;
constexpr int ETATS = 110;
constexpr int ETAT_SIZE = 108;
constexpr int MOST_ETATS_A_PERSON = 98;
constexpr int ANIMATION_BASE = 50;
constexpr int LAST_FRAME = 49;
constexpr int FLAG_CLEAR_BASE = 50;
constexpr int FIRST_STORY_FLAG = 20;
constexpr int LAST_SETTABLE_FLAG = 49;
constexpr int STEP_CHAPTER_END = 99;
constexpr int ZONE_MEET = 7;
constexpr int FIRST_PICTURE_ZONE = 8;
constexpr int LAST_CHAPTER = 6;
constexpr int PORTRAIT_X = 6;
constexpr int PORTRAIT_Y = 144;
constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 200;

const std::uint8_t* person_at(const Bytes& t, int n) {
  return t.data() + authoring::PERSON_TABLE_OFFSET + (n - 1) * PERSON_SIZE;
}
const std::uint8_t* animation_at(const Bytes& t, int k) {
  return t.data() + authoring::ANIMATION_TABLE_OFFSET + k * ANIMATION_SIZE;
}
const std::uint8_t* zone_at(const Bytes& t, int z) {
  return t.data() + authoring::ZONE_TABLE_OFFSET + (z - 1) * ZONE_SIZE;
}
const std::uint8_t* etat_at(const Bytes& t, int i) { return t.data() + authoring::ETAT_TABLE_OFFSET + i * ETAT_SIZE; }

int le16(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | p[1] << 8); }

bool empty_record(const std::uint8_t* r, int size) {
  return std::all_of(r, r + size, [](std::uint8_t b) { return b == 0; });
}

// One past the last record that holds a byte.
int used_records(const Bytes& t, int count, int size, const std::uint8_t* (*at)(const Bytes&, int), int first) {
  int used = 0;
  for (int n = first; n < count + first; ++n) {
    if (!empty_record(at(t, n), size)) used = n - first + 1;
  }
  return used;
}

// The frames of the story, and the persons it names, in its first `etats` etats.
void note_references(const Bytes& t, int chapter, int etats, int animations, StoryNeeds& n, int& named_persons) {
  const auto frame = [&](int v) {
    if (v >= 1 && v <= LAST_FRAME) n.referenced.insert(v);
  };
  const auto person = [&](int p) {
    if (p >= 1 && p <= PERSONS) named_persons = std::max(named_persons, p);
  };
  for (int i = 0; i < etats; ++i) {
    const std::uint8_t* e = etat_at(t, i);
    frame(e[7]);
    frame(e[9]);
    for (int pair = 0; pair < 24; ++pair) person(e[44 + 2 * pair]);
  }
  for (int k = 0; k < animations; ++k) {
    const std::uint8_t* a = animation_at(t, k);
    for (int i = 0; i < std::min<int>(a[0], 5); ++i) frame(a[2 + i]);
  }
  for (int slot = 0; slot < 5; ++slot) person(zone_at(t, ZONE_MEET)[8 + slot]);
  if (chapter != LAST_CHAPTER) {
    for (int z = FIRST_PICTURE_ZONE; z <= ZONES; ++z) frame(zone_at(t, z)[8]);
  }
}

// Each person's first etat in the source: the table's own where it follows
// the one before, each person keeping between 1 and 98 etats.
std::vector<int> etat_owners(const Bytes& t, int& persons, int& etats) {
  for (;;) {
    std::vector<int> first{0};
    for (int p = 2; p <= persons; ++p) {
      const int low = std::max(first.back() + 1, etats - MOST_ETATS_A_PERSON * (persons - p + 1));
      const int high = std::min(first.back() + MOST_ETATS_A_PERSON, ETATS - (persons - p + 1));
      first.push_back(std::clamp<int>(person_at(t, p)[0], low, std::max(low, high)));
    }
    etats = std::max(etats, first.back() + 1);
    if (etats - first.back() <= MOST_ETATS_A_PERSON) return first;
    ++persons;  // one person cannot hold so many etats
  }
}

class Writer {
 public:
  Writer(const Bytes& t, const StoryNeeds& n, const StoryFacts& f) : t_(t), n_(n), f_(f) {}

  std::string story() {
    out_ = "# The story of chapter " + std::to_string(f_.chapter) + ", as vorn2-studio extract found it.\n";
    for (int p = 1; p <= n_.persons; ++p) person(p);
    for (const auto& [frame, size] : f_.pictures) {
      if (frame <= n_.persons) continue;
      out_ += "\n[[picture]]\nname = " + toml_string(frame_name(frame, n_.persons)) +
              "\nfile = " + toml_string(frame_name(frame, n_.persons) + ".png") + "\nframe = " + std::to_string(frame) +
              "\n";
    }
    for (int k = 0; k < n_.animations; ++k) animation(k);
    zones();
    return out_;
  }

 private:
  bool flag_named(int v) const { return v < FIRST_STORY_FLAG || v <= f_.last_story_flag; }

  // The names of the non-zero flags from the first, up to the first that has none.
  std::vector<std::string> required(const std::uint8_t* b) const {
    std::vector<std::string> names;
    for (int i = 0; i < 5 && b[i] != 0 && flag_named(b[i]); ++i) names.push_back(flag_name(b[i]));
    return names;
  }

  // Flag effects as "sets" then "clears", as far as the bytes keep that order.
  void effects(const std::uint8_t* b, const std::string& indent) {
    std::vector<std::string> sets;
    std::vector<std::string> clears;
    for (int i = 0; i < 5 && b[i] != 0; ++i) {
      const bool set = b[i] <= LAST_SETTABLE_FLAG;
      const int flag = set ? b[i] : b[i] - FLAG_CLEAR_BASE;
      if (!flag_named(flag) || (set && !clears.empty())) break;
      (set ? sets : clears).push_back(flag_name(flag));
    }
    list(indent, "sets", sets);
    list(indent, "clears", clears);
  }

  void list(const std::string& indent, const std::string& key, const std::vector<std::string>& items) {
    if (!items.empty()) out_ += indent + key + " = " + string_list(items) + "\n";
  }

  std::optional<std::string> text(int v) const {
    if (v < 1 || v > f_.texts) return std::nullopt;
    return text_name(v);
  }

  bool on_screen(int frame, int x, int y) const {
    const auto [w, h] = f_.pictures.at(frame);
    const int r = x & 7;
    const int drawn = r < 4 ? x - r : x + 8 - r;
    return drawn >= 0 && y >= 0 && drawn + w <= SCREEN_WIDTH && y + h <= SCREEN_HEIGHT;
  }

  bool animation_number(int v) const { return v >= ANIMATION_BASE && v < ANIMATION_BASE + n_.animations; }

  // The name of picture v shown at (x, y), where the sources can show it there.
  std::optional<std::string> picture(int v, int x, int y) const {
    if (animation_number(v)) return animation_name(v - ANIMATION_BASE);
    if (f_.pictures.contains(v) && on_screen(v, x, y)) return frame_name(v, n_.persons);
    return std::nullopt;
  }

  void shown(const std::uint8_t* e, const std::string& prefix, int text_at, int picture_at, int xy_at) {
    const int x = le16(e + xy_at);
    const int y = le16(e + xy_at + 2);
    if (const auto t = text(e[text_at])) out_ += "  " + prefix + "text = " + toml_string(*t) + "\n";
    const auto p = picture(e[picture_at], x, y);
    if (p) out_ += "  " + prefix + "picture = " + toml_string(*p) + "\n";
    // An animation carries its own places; the record's are then patched.
    if ((x != 0 || y != 0) && !(p && animation_number(e[picture_at]))) {
      out_ += "  " + prefix + "at = [" + std::to_string(x) + ", " + std::to_string(y) + "]\n";
    }
  }

  int owner_of(int etat) const {
    int owner = 1;
    for (int p = 1; p <= n_.persons; ++p) {
      if (n_.first[static_cast<std::size_t>(p - 1)] <= etat) owner = p;
    }
    return owner;
  }
  int etats_of(int p) const {
    const int end = p < n_.persons ? n_.first[static_cast<std::size_t>(p)] : n_.etats;
    return end - n_.first[static_cast<std::size_t>(p - 1)];
  }

  // Person q's step s as an outcome the compiler gives the same bytes for.
  std::optional<std::string> outcome_item(int q, int s, int owner) const {
    if (q < 1 || q > n_.persons) return std::nullopt;
    const int first = n_.first[static_cast<std::size_t>(q - 1)];
    if (s == 0) return person_name(q) + ":silent";
    if (s == STEP_CHAPTER_END) {
      // The compiler refuses what would run the talking person's etat first + 98.
      if (q == owner && first + STEP_CHAPTER_END - 1 < n_.etats) return std::nullopt;
      return person_name(q) + ":end_chapter";
    }
    if (first != person_at(t_, q)[0] || s > etats_of(q)) return std::nullopt;
    return etat_name(first + s - 1);
  }

  void outcome(const std::uint8_t* pairs, int owner, const std::string& key) {
    std::vector<std::string> items;
    for (int k = 0; k < 4; ++k) {
      const auto item = outcome_item(pairs[2 * k], pairs[2 * k + 1], owner);
      if (!item) break;
      items.push_back(*item);
    }
    if (items.size() == 1) out_ += "    " + key + " = " + toml_string(items.front()) + "\n";
    if (items.size() > 1) out_ += "    " + key + " = " + string_list(items) + "\n";
  }

  bool choice_used(const std::uint8_t* e, int c) const {
    const auto any = [&](int from, int count) { return !empty_record(e + from, count); };
    return e[24 + c] != 0 || any(28 + 5 * c, 5) || any(44 + 8 * c, 8) || any(68 + 8 * c, 8) || any(92 + 5 * c, 5);
  }

  // A choice; one without text that would say nothing is left out.
  void choice(const std::uint8_t* e, int c, int owner, bool with_text) {
    std::string before = std::move(out_);  // out_ gathers the choice's fields
    out_.clear();
    if (with_text) out_ += "    text = " + toml_string(*text(e[24 + c])) + "\n";
    list("    ", "requires", required(e + 28 + 5 * c));
    outcome(e + 44 + 8 * c, owner, "goto");
    outcome(e + 68 + 8 * c, owner, "otherwise");
    effects(e + 92 + 5 * c, "    ");
    const std::string fields = std::move(out_);
    out_ = std::move(before);
    if (!fields.empty()) out_ += "\n    [[person.etat.choice]]\n" + fields;
  }

  void etat(int i) {
    const std::uint8_t* e = etat_at(t_, i);
    out_ += "\n  [[person.etat]]\n  name = " + toml_string(etat_name(i)) + "\n";
    list("  ", "requires", required(e));
    shown(e, "", 6, 7, 10);
    shown(e, "blocked_", 8, 9, 14);
    effects(e + 18, "  ");
    const int owner = owner_of(i);
    if (!text(e[24])) {
      // No first choice text: the one choice that applies at once, if it says anything.
      if (choice_used(e, 0)) choice(e, 0, owner, false);
      return;
    }
    int last = 0;
    for (int c = 0; c < 3; ++c) {
      if (choice_used(e, c)) last = c;
    }
    for (int c = 0; c <= last && text(e[24 + c]); ++c) choice(e, c, owner, true);
  }

  void person(int p) {
    out_ += "\n[[person]]\nname = " + toml_string(person_name(p)) +
            "\nportrait = " + toml_string(person_name(p) + ".png") + "\n";
    const int first = n_.first[static_cast<std::size_t>(p - 1)];
    for (int i = first; i < first + etats_of(p); ++i) etat(i);
  }

  void animation(int k) {
    const std::uint8_t* a = animation_at(t_, k);
    std::vector<std::string> frames;
    for (int i = 0; i < std::min<int>(a[0], 5); ++i) {
      const int v = a[2 + i];
      const int x = le16(a + 8 + 2 * i);
      const int y = le16(a + 18 + 2 * i);
      if (v >= ANIMATION_BASE || !f_.pictures.contains(v) || !on_screen(v, x, y)) break;
      frames.push_back("{ picture = " + toml_string(frame_name(v, n_.persons)) + ", at = [" + std::to_string(x) + ", " +
                       std::to_string(y) + "] }");
    }
    // An animation has a frame; one the bytes do not say stands in and is patched.
    if (frames.empty())
      frames.push_back("{ picture = " + toml_string(frame_name(f_.pictures.begin()->first, n_.persons)) + " }");
    out_ += "\n[[animation]]\nname = " + toml_string(animation_name(k)) + "\nframes = [\n";
    for (const std::string& frame : frames) out_ += "  " + frame + ",\n";
    out_ += "]\n";
  }

  static bool reachable(int l, int t, int r, int b) {
    for (int row = 1; row <= 23; ++row) {
      for (int column = 1; column <= 38; ++column) {
        const int x = 8 * column + 3;
        const int y = 8 * row + 5;
        if (x >= l && x <= r && y >= t && y <= b) return true;
      }
    }
    return false;
  }

  // A zone the sources can say whole, else nothing (the patches then say it).
  std::optional<std::string> zone(int z) const {
    const std::uint8_t* r = zone_at(t_, z);
    if (empty_record(r, ZONE_SIZE)) return std::nullopt;
    const int l = le16(r), top = le16(r + 2), right = le16(r + 4), bottom = le16(r + 6);
    if (l > right || top > bottom || !reachable(l, top, right, bottom)) return std::nullopt;
    std::string s = "{ area = [" + std::to_string(l) + ", " + std::to_string(top) + ", " + std::to_string(right) +
                    ", " + std::to_string(bottom) + "]";
    if (z == ZONE_MEET) {
      std::vector<std::string> persons;
      for (int slot = 0; slot < 5 && r[8 + slot] >= 1 && r[8 + slot] <= n_.persons; ++slot)
        persons.push_back(person_name(r[8 + slot]));
      if (!persons.empty()) s += ", persons = " + string_list(persons);
    } else if (z >= FIRST_PICTURE_ZONE && f_.chapter == LAST_CHAPTER) {
      const auto t = text(r[8]);
      if (!t) return std::nullopt;
      s += ", text = " + toml_string(*t);
    } else if (z >= FIRST_PICTURE_ZONE) {
      const auto p = picture(r[8], PORTRAIT_X, PORTRAIT_Y);
      if (!p) return std::nullopt;
      s += ", picture = " + toml_string(*p);
    }
    return s + " }";
  }

  void zones() {
    std::string lines;
    for (int z = 1; z <= ZONES; ++z) {
      if (const auto s = zone(z))
        lines += authoring::ZONE_ROLE_NAMES[static_cast<std::size_t>(z - 1)] + " = " + *s + "\n";
    }
    if (!lines.empty()) out_ += "\n[zones]\n" + lines;
  }

  const Bytes& t_;
  const StoryNeeds& n_;
  const StoryFacts& f_;
  std::string out_;
};

}  // namespace

StoryNeeds story_needs(const Bytes& t, int chapter) {
  StoryNeeds n;
  const int stored_etats = used_records(t, ETATS, ETAT_SIZE, etat_at, 0);
  n.animations = used_records(t, ANIMATIONS, ANIMATION_SIZE, animation_at, 0);
  int named = 0;
  note_references(t, chapter, stored_etats, n.animations, n, named);
  n.persons = std::max({used_records(t, PERSONS, PERSON_SIZE, person_at, 1), named, stored_etats > 0 ? 1 : 0});
  n.etats = std::max(stored_etats, n.persons);
  if (n.persons > 0) n.first = etat_owners(t, n.persons, n.etats);
  return n;
}

int highest_story_flag(const Bytes& t) {
  int highest = FIRST_STORY_FLAG - 1;
  const auto named = [&](int flag) {
    if (flag >= FIRST_STORY_FLAG && flag <= LAST_SETTABLE_FLAG) highest = std::max(highest, flag);
  };
  for (int i = 0; i < ETATS; ++i) {
    const std::uint8_t* e = etat_at(t, i);
    for (int k = 0; k < 5; ++k) {
      named(e[k]);
      for (int c = 0; c < 3; ++c) named(e[28 + 5 * c + k]);
      for (const int effect : {e[18 + k], e[92 + k], e[97 + k], e[102 + k]}) {
        named(effect <= LAST_SETTABLE_FLAG ? effect : effect - FLAG_CLEAR_BASE);
      }
    }
  }
  return highest;
}

std::string story_source(const Bytes& tables, const StoryNeeds& needs, const StoryFacts& facts) {
  return Writer(tables, needs, facts).story();
}

std::vector<authoring::StoryPatch> story_patches(const Bytes& tables, const authoring::ChapterStory& compiled) {
  std::vector<authoring::StoryPatch> patches;
  for (std::size_t at = 0; at < tables.size(); ++at) {
    if (tables[at] == compiled.tables[at]) continue;
    const int o = static_cast<int>(at);
    authoring::StoryPatch p;
    p.value = tables[at];
    if (o < authoring::ANIMATION_TABLE_OFFSET) {
      p = {"person", person_name(o / PERSON_SIZE + 1), o % PERSON_SIZE, p.value};
    } else if (o < authoring::ZONE_TABLE_OFFSET) {
      const int r = o - authoring::ANIMATION_TABLE_OFFSET;
      p = {"animation", animation_name(r / ANIMATION_SIZE), r % ANIMATION_SIZE, p.value};
    } else if (o < authoring::ETAT_TABLE_OFFSET) {
      const int r = o - authoring::ZONE_TABLE_OFFSET;
      p = {"zone", authoring::ZONE_ROLE_NAMES[static_cast<std::size_t>(r / ZONE_SIZE)], r % ZONE_SIZE, p.value};
    } else {
      const int r = o - authoring::ETAT_TABLE_OFFSET;
      p = {"etat", etat_name(r / ETAT_SIZE), r % ETAT_SIZE, p.value};
    }
    patches.push_back(p);
  }
  return patches;
}

}  // namespace vorn2::studio
