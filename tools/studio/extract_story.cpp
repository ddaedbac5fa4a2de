/*
 * Writes a chapter's binary story tables as story.toml text and lists the bytes that text cannot
 * reproduce. story_needs comes first and settles how many persons, etats and animations the source
 * has and which etats belong to whom. story_source then has a Writer print those records, leaving
 * out a value whose name would not stand for the same bytes. Once that text has been compiled,
 * story_patches compares the result with the original tables byte by byte, so whatever the Writer
 * left out ends up as a patch.
 */
#include "extract_story.h"

#include <algorithm>
#include <optional>

#include "authoring/flag_names.h"
#include "authoring/screen_fit.h"
#include "core/story_tables.h"
#include "core/zone_roles.h"
#include "generated_names.h"
#include "toml_text.h"

namespace vorn2::studio {

namespace {

using authoring::Bytes;

// One past the last of records first .. first + count - 1 that holds a byte,
// counted from `first`.
template <typename RecordOf>
int used_records(int first, int count, RecordOf record) {
  // Empty records before the last filled one are counted too, since later records must keep their
  // numbers: with records 0, 1 and 3 filled the result is 4.
  int used = 0;
  for (int n = first; n < count + first; ++n) {
    if (!record(n).empty()) used = n - first + 1;
  }
  return used;
}

// The stored count can be larger than the record has room for, so it is capped before it serves as
// a loop limit.
int frames_drawn(const AnimationRecord& a) { return std::min<int>(a.frame_count(), ANIMATION_MAX_FRAMES); }

// The frames of the story, and the persons it names, in its first `etats` etats.
void note_references(const StoryTables& t, int chapter, int etats, int animations, StoryNeeds& n, int& named_persons) {
  // Values outside the frame pictures, such as 0 for no picture, are passed over.
  const auto frame = [&](int v) {
    if (v >= 1 && v <= LAST_FRAME_PICTURE) n.referenced.insert(v);
  };
  // Keeps the highest valid number, because persons are numbered without gaps and a person named
  // only in an outcome or the meeting zone still needs an entry.
  const auto person = [&](int p) {
    if (valid_person(p)) named_persons = std::max(named_persons, p);
  };
  for (int i = 0; i < etats; ++i) {
    const EtatRecord e = t.etat(i);
    frame(e.picture(EtatSide::Open));
    frame(e.picture(EtatSide::Blocked));
    for (const bool met : {true, false}) {
      for (int c = 0; c < ETAT_CHOICES; ++c) {
        for (int k = 0; k < CHOICE_OUTCOME_PAIRS; ++k) person(e.outcome_person(met, c, k));
      }
    }
  }
  for (int k = 0; k < animations; ++k) {
    const AnimationRecord a = t.animation(k);
    for (int i = 0; i < frames_drawn(a); ++i) frame(a.frame(i));
  }
  for (int slot = 0; slot < ZONE_VALUES; ++slot) person(t.zone(ZONE_MEET).value(slot));
  // In the last chapter these zones hold text numbers, which must not be taken for frames.
  if (chapter != LAST_CHAPTER) {
    for (int z = FIRST_PICTURE_ZONE; z <= LAST_PICTURE_ZONE; ++z) frame(t.zone(z).value(0));
  }
}

// Each person's first etat in the source: the table's own where it follows
// the one before, each person keeping between 1 and 98 etats.
std::vector<int> etat_owners(const StoryTables& t, int& persons, int& etats) {
  // Both counts are raised in place where needed, so the caller must use them as they stand after
  // the call. With one person and 120 etats, the last person would own more than 98, so a second
  // is added and the round starts again.
  for (;;) {
    std::vector<int> first{0};
    for (int p = 2; p <= persons; ++p) {
      // The lower bound leaves the remaining persons few enough etats to hold, the upper one
      // leaves each of them at least one. For 2 persons and 150 etats, person 2 starts at 52 or
      // later, since 150 - 98 = 52; a table value of 40 becomes 52.
      const int low = std::max(first.back() + 1, etats - LAST_TALK_STEP * (persons - p + 1));
      const int high = std::min(first.back() + LAST_TALK_STEP, ETAT_COUNT - (persons - p + 1));
      // std::clamp requires its low bound not to exceed the high one, hence the inner max.
      first.push_back(std::clamp<int>(t.person(p).first_etat(), low, std::max(low, high)));
    }
    // The last person needs an etat too: if it starts at etat 5 and there are only 5, the count
    // becomes 6.
    etats = std::max(etats, first.back() + 1);
    if (etats - first.back() <= LAST_TALK_STEP) return first;
    ++persons;  // one person cannot hold so many etats
  }
}

// Holds a pointer into the table bytes and references to the needs and facts, so those must
// outlive it. The helpers append to out_, which makes the order of calls the order of the text.
class Writer {
 public:
  Writer(const Bytes& t, const StoryNeeds& n, const StoryFacts& f) : t_{t.data()}, n_(n), f_(f) {}

  std::string story() {
    out_ = "# The story of chapter " + std::to_string(f_.chapter) + ", as vorn2-studio extract found it.\n";
    // Etats are nested tables that TOML attaches to the latest [[person]], so each person is
    // written with its etats before the next begins.
    for (int p = 1; p <= n_.persons; ++p) person(p);
    for (const auto& [frame, size] : f_.pictures) {
      // Portraits are skipped here because person() already names their files.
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
  // Flags below the story flags have names of their own; story flags have one only up to
  // last_story_flag. If that is 25, flag 26 is left to the patches.
  bool flag_named(int v) const { return v < authoring::FIRST_STORY_FLAG || v <= f_.last_story_flag; }

  // The names of the non-zero flags from the first, up to the first that has none.
  template <typename FlagAt>
  std::vector<std::string> required(int count, FlagAt flag) const {
    std::vector<std::string> names;
    // Stopping at the first gap keeps each name in its stored position: flags 3, 0, 7 give only
    // the name of 3, and the patches supply the 7.
    for (int i = 0; i < count && flag(i) != 0 && flag_named(flag(i)); ++i) names.push_back(flag_name(flag(i)));
    return names;
  }

  // Flag effects as "sets" then "clears", as far as the bytes keep that order.
  template <typename EffectAt>
  void effects(int count, EffectAt effect, const std::string& indent) {
    std::vector<std::string> sets;
    std::vector<std::string> clears;
    for (int i = 0; i < count && effect(i) != 0; ++i) {
      const int v = effect(i);
      // One value holds both kinds of effect: up to LAST_SETTABLE_FLAG it sets that flag, above it
      // clears the flag that remains after taking off FLAG_CLEAR_BASE.
      const bool set = v <= LAST_SETTABLE_FLAG;
      const int flag = set ? v : v - FLAG_CLEAR_BASE;
      // The two lists cannot express a set that follows a clear. Set 5, clear 7, set 9 gives 5 and
      // 7, and stops before 9.
      if (!flag_named(flag) || (set && !clears.empty())) break;
      (set ? sets : clears).push_back(flag_name(flag));
    }
    list(indent, "sets", sets);
    list(indent, "clears", clears);
  }

  void list(const std::string& indent, const std::string& key, const std::vector<std::string>& items) {
    if (!items.empty()) out_ += indent + key + " = " + string_list(items) + "\n";
  }

  // Gives nothing for 0 and for numbers past the chapter's texts, which have no name to refer to.
  std::optional<std::string> text(int v) const {
    if (v < 1 || v > f_.texts) return std::nullopt;
    return text_name(v);
  }

  // The frame must be among the pictures, as at() throws otherwise; the callers test that first.
  bool on_screen(int frame, int x, int y) const {
    const auto [w, h] = f_.pictures.at(frame);
    return authoring::frame_on_screen(w, h, x, y);
  }

  bool animation_number(int v) const { return v >= ANIMATION_BASE && v < ANIMATION_BASE + n_.animations; }

  // The name of picture v shown at (x, y), where the sources can show it there.
  std::optional<std::string> picture(int v, int x, int y) const {
    // Tested first because an animation number is no frame and its position is not checked here.
    if (animation_number(v)) return animation_name(v - ANIMATION_BASE);
    if (f_.pictures.contains(v) && on_screen(v, x, y)) return frame_name(v, n_.persons);
    return std::nullopt;
  }

  // Text, picture and position are judged separately, so a picture that cannot be named does not
  // take the text or the position with it.
  void shown(const EtatRecord& e, EtatSide side) {
    const std::string prefix = side == EtatSide::Blocked ? "blocked_" : "";
    const int x = e.x(side);
    const int y = e.y(side);
    if (const auto t = text(e.text(side))) out_ += "  " + prefix + "text = " + toml_string(*t) + "\n";
    const auto p = picture(e.picture(side), x, y);
    if (p) out_ += "  " + prefix + "picture = " + toml_string(*p) + "\n";
    // An animation carries its own places; the record's are then patched.
    if ((x != 0 || y != 0) && !(p && animation_number(e.picture(side)))) {
      out_ += "  " + prefix + "at = [" + std::to_string(x) + ", " + std::to_string(y) + "]\n";
    }
  }

  // The first etats ascend, so the last person starting at or before `etat` owns it: with starts
  // 0, 4 and 9, etat 6 belongs to person 2.
  int owner_of(int etat) const {
    int owner = 1;
    for (int p = 1; p <= n_.persons; ++p) {
      if (n_.first[static_cast<std::size_t>(p - 1)] <= etat) owner = p;
    }
    return owner;
  }
  // A person's etats end where the next person's begin, and the last person's at the total.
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
      if (q == owner && first + LAST_TALK_STEP < n_.etats) return std::nullopt;
      return person_name(q) + ":end_chapter";
    }
    // Steps count from 1, so step 3 of a person starting at etat 4 is etat 6. No name is given
    // when etat_owners had to move the person's start away from the table's, or when the step runs
    // past the etats the person owns.
    if (first != t_.person(q).first_etat() || s > etats_of(q)) return std::nullopt;
    return etat_name(first + s - 1);
  }

  // Stops at the first pair that has no item, so the items written keep their positions. A single
  // item becomes a plain string, several become a list, and none leaves the key out.
  void outcome(const EtatRecord& e, bool met, int c, int owner, const std::string& key) {
    std::vector<std::string> items;
    for (int k = 0; k < CHOICE_OUTCOME_PAIRS; ++k) {
      const auto item = outcome_item(e.outcome_person(met, c, k), e.outcome_step(met, c, k), owner);
      if (!item) break;
      items.push_back(*item);
    }
    if (items.size() == 1) out_ += "    " + key + " = " + toml_string(items.front()) + "\n";
    if (items.size() > 1) out_ += "    " + key + " = " + string_list(items) + "\n";
  }

  // Any non-zero field counts, even one the source format has no way to say.
  static bool choice_used(const EtatRecord& e, int c) {
    bool used = e.choice_text(c) != 0;
    for (int i = 0; i < CHOICE_CONDITIONS; ++i) used = used || e.choice_condition(c, i) != 0;
    for (int k = 0; k < CHOICE_OUTCOME_PAIRS; ++k) {
      for (const bool met : {true, false})
        used = used || e.outcome_person(met, c, k) != 0 || e.outcome_step(met, c, k) != 0;
    }
    for (int i = 0; i < CHOICE_EFFECTS; ++i) used = used || e.choice_effect(c, i) != 0;
    return used;
  }

  // A choice; one without text that would say nothing is left out.
  void choice(const EtatRecord& e, int c, int owner, bool with_text) {
    // Gathering the fields apart from the rest lets the [[person.etat.choice]] heading be dropped
    // when none of the helpers wrote anything.
    std::string before = std::move(out_);  // out_ gathers the choice's fields
    out_.clear();
    if (with_text) out_ += "    text = " + toml_string(*text(e.choice_text(c))) + "\n";
    list("    ", "requires", required(CHOICE_CONDITIONS, [&](int i) { return e.choice_condition(c, i); }));
    outcome(e, true, c, owner, "goto");
    outcome(e, false, c, owner, "otherwise");
    effects(
        CHOICE_EFFECTS, [&](int i) { return e.choice_effect(c, i); }, "    ");
    const std::string fields = std::move(out_);
    out_ = std::move(before);
    if (!fields.empty()) out_ += "\n    [[person.etat.choice]]\n" + fields;
  }

  void etat(int i) {
    const EtatRecord e = t_.etat(i);
    out_ += "\n  [[person.etat]]\n  name = " + toml_string(etat_name(i)) + "\n";
    list("  ", "requires", required(ETAT_REQUIRED_FLAGS, [&](int k) { return e.required_flag(k); }));
    shown(e, EtatSide::Open);
    shown(e, EtatSide::Blocked);
    effects(
        ETAT_ENTRY_EFFECTS, [&](int k) { return e.entry_effect(k); }, "  ");
    const int owner = owner_of(i);
    // This covers both a zero text and a number past the chapter's texts. Later choices are then
    // not written, whatever they hold.
    if (!text(e.choice_text(0))) {
      // No first choice text: the one choice that applies at once, if it says anything.
      if (choice_used(e, 0)) choice(e, 0, owner, false);
      return;
    }
    // Choices are written up to the last used one but stop at the first without a text. If 0 and 2
    // are used and 1 is empty, only 0 is written and 2 is left to the patches.
    int last = 0;
    for (int c = 0; c < ETAT_CHOICES; ++c) {
      if (choice_used(e, c)) last = c;
    }
    for (int c = 0; c <= last && text(e.choice_text(c)); ++c) choice(e, c, owner, true);
  }

  void person(int p) {
    out_ += "\n[[person]]\nname = " + toml_string(person_name(p)) +
            "\nportrait = " + toml_string(person_name(p) + ".png") + "\n";
    const int first = n_.first[static_cast<std::size_t>(p - 1)];
    for (int i = first; i < first + etats_of(p); ++i) etat(i);
  }

  void animation(int k) {
    const AnimationRecord a = t_.animation(k);
    std::vector<std::string> frames;
    for (int i = 0; i < frames_drawn(a); ++i) {
      const int v = a.frame(i);
      const int x = a.x(i);
      const int y = a.y(i);
      // The list ends at the first frame that is an animation itself, has no picture or would not
      // be on screen; a later frame would otherwise move up into its position.
      if (v >= ANIMATION_BASE || !f_.pictures.contains(v) || !on_screen(v, x, y)) break;
      frames.push_back("{ picture = " + toml_string(frame_name(v, n_.persons)) + ", at = [" + std::to_string(x) + ", " +
                       std::to_string(y) + "] }");
    }
    // An animation has a frame; one the bytes do not say stands in and is patched.
    if (frames.empty())
      frames.push_back("{ picture = " + toml_string(frame_name(f_.pictures.begin()->first, n_.persons)) + " }");
    // The fallback above takes the first picture there is, so a story with animations must come
    // with at least one picture.
    out_ += "\n[[animation]]\nname = " + toml_string(animation_name(k)) + "\nframes = [\n";
    for (const std::string& frame : frames) out_ += "  " + frame + ",\n";
    out_ += "]\n";
  }

  // A zone the sources can say whole, else nothing (the patches then say it).
  std::optional<std::string> zone(int z) const {
    const ZoneRecord r = t_.zone(z);
    if (r.empty()) return std::nullopt;
    const int l = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
    // Reversed edges and areas the pointer does not reach are not written, though the record holds
    // bytes.
    if (l > right || top > bottom || !authoring::pointer_reaches(l, top, right, bottom)) return std::nullopt;
    std::string s = "{ area = [" + std::to_string(l) + ", " + std::to_string(top) + ", " + std::to_string(right) +
                    ", " + std::to_string(bottom) + "]";
    if (z == ZONE_MEET) {
      // Persons are listed up to the first value that is not one of the source's persons. Unlike a
      // missing text or picture below, this does not drop the zone.
      std::vector<std::string> persons;
      for (int slot = 0; slot < ZONE_VALUES && r.value(slot) >= 1 && r.value(slot) <= n_.persons; ++slot)
        persons.push_back(person_name(r.value(slot)));
      if (!persons.empty()) s += ", persons = " + string_list(persons);
    } else if (z >= FIRST_PICTURE_ZONE && f_.chapter == LAST_CHAPTER) {
      const auto t = text(r.value(0));
      if (!t) return std::nullopt;
      s += ", text = " + toml_string(*t);
    } else if (z >= FIRST_PICTURE_ZONE) {
      // The picture must fit on screen at the portrait's position, where the zone shows it; an
      // animation passes without that test.
      const auto p = picture(r.value(0), PORTRAIT_X, PORTRAIT_Y);
      if (!p) return std::nullopt;
      s += ", picture = " + toml_string(*p);
    }
    return s + " }";
  }

  void zones() {
    // The lines are gathered first so that a chapter without a usable zone gets no empty [zones]
    // table.
    std::string lines;
    for (int z = 1; z <= LAST_PICTURE_ZONE; ++z) {
      if (const auto s = zone(z)) lines += std::string(zone_role_name(z)) + " = " + *s + "\n";
    }
    if (!lines.empty()) out_ += "\n[zones]\n" + lines;
  }

  const StoryTables t_;
  const StoryNeeds& n_;
  const StoryFacts& f_;
  std::string out_;
};

}  // namespace

StoryNeeds story_needs(const Bytes& tables, int chapter) {
  const StoryTables t{tables.data()};
  StoryNeeds n;
  // Etats and animations count from record 0, persons from 1, which is why the first argument
  // differs below.
  const int stored_etats = used_records(0, ETAT_COUNT, [&](int i) { return t.etat(i); });
  n.animations = used_records(0, ANIMATION_COUNT, [&](int k) { return t.animation(k); });
  int named = 0;
  // Must run before the persons are counted, as it supplies the highest person named.
  note_references(t, chapter, stored_etats, n.animations, n, named);
  // The largest of three needs: filled person records, persons named elsewhere, and one owner if
  // there is any etat.
  n.persons =
      std::max({used_records(1, PERSON_COUNT, [&](int p) { return t.person(p); }), named, stored_etats > 0 ? 1 : 0});
  // Every person owns at least one etat, so 3 persons with 1 stored etat make 3 etats.
  n.etats = std::max(stored_etats, n.persons);
  if (n.persons > 0) n.first = etat_owners(t, n.persons, n.etats);
  return n;
}

int highest_story_flag(const Bytes& tables) {
  const StoryTables t{tables.data()};
  // One below the first story flag means none was found, so a loop from the first flag to this
  // result runs zero times.
  int highest = authoring::FIRST_STORY_FLAG - 1;
  const auto named = [&](int flag) {
    // Ordinary flags below the story flags and values beyond the settable ones do not raise the
    // result.
    if (flag >= authoring::FIRST_STORY_FLAG && flag <= LAST_SETTABLE_FLAG) highest = std::max(highest, flag);
  };
  // A clearing effect names its flag just as a setting one does, so the base is taken off before
  // the test.
  const auto effect = [&](int v) { named(v <= LAST_SETTABLE_FLAG ? v : v - FLAG_CLEAR_BASE); };
  for (int i = 0; i < ETAT_COUNT; ++i) {
    const EtatRecord e = t.etat(i);
    for (int k = 0; k < ETAT_REQUIRED_FLAGS; ++k) named(e.required_flag(k));
    for (int k = 0; k < ETAT_ENTRY_EFFECTS; ++k) effect(e.entry_effect(k));
    for (int c = 0; c < ETAT_CHOICES; ++c) {
      for (int k = 0; k < CHOICE_CONDITIONS; ++k) named(e.choice_condition(c, k));
      for (int k = 0; k < CHOICE_EFFECTS; ++k) effect(e.choice_effect(c, k));
    }
  }
  return highest;
}

std::string story_source(const Bytes& tables, const StoryNeeds& needs, const StoryFacts& facts) {
  return Writer(tables, needs, facts).story();
}

// Reads the compiled tables at each offset of the original, so they must be at least as long. Each
// differing byte gives one patch, holding the original value.
std::vector<authoring::StoryPatch> story_patches(const Bytes& tables, const authoring::ChapterStory& compiled) {
  std::vector<authoring::StoryPatch> patches;
  for (std::size_t at = 0; at < tables.size(); ++at) {
    if (tables[at] == compiled.tables[at]) continue;
    const int o = static_cast<int>(at);
    authoring::StoryPatch p;
    p.value = tables[at];
    // The tables lie in the order persons, animations, zones, etats, so the first limit above the
    // offset picks the table. Within it, the quotient by the record size gives the record and the
    // remainder the byte: offset 2 * ETAT_SIZE + 5 in the etat table is byte 5 of etat 2. Persons
    // and zones are numbered from 1, hence their + 1.
    if (o < ANIMATION_TABLE_OFFSET) {
      p = {"person", person_name(o / PERSON_SIZE + 1), o % PERSON_SIZE, p.value};
    } else if (o < ZONE_TABLE_OFFSET) {
      const int r = o - ANIMATION_TABLE_OFFSET;
      p = {"animation", animation_name(r / ANIMATION_SIZE), r % ANIMATION_SIZE, p.value};
    } else if (o < ETAT_TABLE_OFFSET) {
      const int r = o - ZONE_TABLE_OFFSET;
      p = {"zone", std::string(zone_role_name(r / ZONE_SIZE + 1)), r % ZONE_SIZE, p.value};
    } else {
      const int r = o - ETAT_TABLE_OFFSET;
      p = {"etat", etat_name(r / ETAT_SIZE), r % ETAT_SIZE, p.value};
    }
    patches.push_back(p);
  }
  return patches;
}

}  // namespace vorn2::studio
