/*
 * Checks one chapter's story tables, texts and search result for things an author probably did not
 * intend, and adds a finding for each to a list the caller owns. The checks fall into two kinds:
 * some read the tables alone, such as rows of text that collide or pictures drawn over buttons,
 * and one relies on what the chapter search saw. Screen checks reduce zones and pictures to boxes
 * with inclusive edges and compare those. A separate pass reads a text source file line by line,
 * because by then a line taken as a comment would no longer be in the compiled text.
 */
#include "story_warnings.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "core/story_tables.h"
#include "core/zone_roles.h"
#include "input/pointer.h"
#include "story/pictures_on_screen.h"
#include "story/zones.h"
#include "text/messages.h"

namespace vorn2::studio {

namespace {

constexpr std::uint8_t ROW_BASE = 0x40;  // a position code's row byte
constexpr std::array BUTTONS{ZONE_PREVIOUS_CHOICE, ZONE_NEXT_CHOICE, ZONE_PREVIOUS_PERSON, ZONE_NEXT_PERSON,
                             ZONE_CONFIRM};

// The rows that a text prints glyphs on, where it places itself with a
// position code first (the others print where the cursor stands).
std::set<int> rows_printed(const authoring::Bytes& m) {
  // A position code is followed by a row byte and one more byte, so a row byte of 0x45 gives row
  // 5, and a new line after it moves to row 6. The bytes after position and colour codes are
  // skipped, or they would count as glyphs. Spaces mark no row. A text that never places itself
  // gives an empty set.
  std::set<int> rows;
  bool placed = false;
  int row = 0;
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (m[i] == CODE_POSITION && i + 2 < m.size()) {
      placed = true;
      row = m[i + 1] - ROW_BASE;
      i += 2;
    } else if (m[i] == CODE_COLOUR) {
      ++i;
    } else if (m[i] == CODE_NEW_LINE) {
      ++row;
    } else if (placed && m[i] != ' ') {
      rows.insert(row);
    }
  }
  return rows;
}

// The set must not be empty, since both ends are dereferenced. Gaps are not shown: rows 3 and 7
// read as "rows 3-7".
std::string rows_text(const std::set<int>& rows) {
  const int first = *rows.begin();
  const int last = *rows.rbegin();
  return first == last ? "row " + std::to_string(first) : "rows " + std::to_string(first) + "-" + std::to_string(last);
}

struct Box {
  int left, top, right, bottom;  // edges included

  bool meets(const Box& o) const { return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom; }
  // Meaningful only for boxes that meet; otherwise left can exceed right or top exceed bottom.
  Box common(const Box& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
  }
  // The pointer moves by cells, so a box counts as reached only when some cell's hot spot falls
  // inside it. A small box lying between hot spots is not reached.
  bool pointer_reaches() const {
    for (int row = POINTER_ROW_MIN; row <= POINTER_ROW_MAX; ++row) {
      for (int column = POINTER_COLUMN_MIN; column <= POINTER_COLUMN_MAX; ++column) {
        const PointerSpot s = pointer_spot(row, column);
        if (left <= s.x && s.x <= right && top <= s.y && s.y <= bottom) return true;
      }
    }
    return false;
  }
  std::string text() const {
    return "x " + std::to_string(left) + "-" + std::to_string(right) + ", y " + std::to_string(top) + "-" +
           std::to_string(bottom);
  }
};

Box zone_box(const StoryTables& t, int z) {
  const ZoneRecord r = t.zone(z);
  return {r.left(), r.top(), r.right(), r.bottom()};
}

// Keeps references to the study, messages, frame sizes and findings, so all of them must outlive
// the object.
class ChapterWarnings {
 public:
  ChapterWarnings(const ChapterStudy& s, const std::vector<authoring::Bytes>& messages, const FrameSize& frame_size,
                  Findings& out)
      : s_(s), t_{s.tables->data()}, messages_(messages), frame_size_(frame_size), out_(out) {}

  void run() {
    texts_over_choices();
    unused_texts();
    unreached();
    flags_set_nowhere();
    overlapping_zones();
    pictures_over_buttons();
  }

 private:
  std::string etat_at(int e) const { return s_.names->story_at("etat " + s_.names->etat(e)); }
  std::string zone_at(int z) const { return s_.names->story_at("zones, " + std::string(zone_role_name(z))); }
  // Text numbers start at 1, so text 1 is messages_[0]. A number outside the list, 0 included,
  // gives null, and callers skip it.
  const authoring::Bytes* message(int text) const {
    return text >= 1 && text <= static_cast<int>(messages_.size()) ? &messages_[static_cast<std::size_t>(text - 1)]
                                                                   : nullptr;
  }

  void texts_over_choices() {
    for (int e = 0; e < s_.needs.etats; ++e) {
      const EtatRecord r = t_.etat(e);
      const authoring::Bytes* text = message(r.text(EtatSide::Open));
      if (!text) continue;
      const std::set<int> rows = rows_printed(*text);
      for (int c = 0; c < ETAT_CHOICES; ++c) {
        const authoring::Bytes* choice = message(r.choice_text(c));
        if (!choice || rows.empty()) continue;
        const std::set<int> choice_rows = rows_printed(*choice);
        // The empty test comes first because the others dereference the ends of the set. Ranges
        // are compared, not single rows: a text on rows 2-6 and a choice on rows 6-7 are reported,
        // as they share row 6.
        if (choice_rows.empty() || *rows.rbegin() < *choice_rows.begin() || *rows.begin() > *choice_rows.rbegin())
          continue;
        out_.add(etat_at(e), s_.etat(e),
                 "its text (" + rows_text(rows) + ") runs into the " + rows_text(choice_rows) + " of choice " +
                     std::to_string(c + 1) + "'s text (" + s_.names->text(r.choice_text(c)) +
                     "), which is printed over it");
      }
    }
  }

  void unused_texts() {
    std::set<int> used;
    for (int e = 0; e < s_.needs.etats; ++e) {
      const EtatRecord r = t_.etat(e);
      used.insert({r.text(EtatSide::Open), r.text(EtatSide::Blocked)});
      for (int c = 0; c < ETAT_CHOICES; ++c) used.insert(r.choice_text(c));
    }
    // In the last chapter a picture zone's value is a text number; in the others it is a picture
    // number, and counting it here would hide an unused text with the same number.
    if (s_.chapter == LAST_CHAPTER) {
      for (int z = FIRST_PICTURE_ZONE; z <= LAST_PICTURE_ZONE; ++z) used.insert(t_.zone(z).value(0));
    }
    for (int text = 1; text <= static_cast<int>(messages_.size()); ++text) {
      if (used.contains(text)) continue;
      out_.add(s_.names->text_at(text), "text " + s_.names->text(text), "no etat, choice or zone shows it");
    }
  }

  void unreached() {
    // A search stopped at its bound has not seen everything, so something missing from its
    // coverage proves nothing.
    if (s_.search->cut) return;
    const Coverage& seen = s_.search->seen;
    for (int e = 0; e < s_.needs.etats; ++e) {
      const auto at = static_cast<std::size_t>(e);
      if (etat_owner(s_.needs, e).person == 0 || seen.open[at] || seen.blocked[at]) continue;
      out_.add(etat_at(e), s_.etat(e), "never shown: no road of the chapter reaches it");
    }
    for (int z = 1; z <= ZONE_COUNT; ++z) {
      if (!zone_reachable(*s_.tables, z) || seen.zones[static_cast<std::size_t>(z)]) continue;
      out_.add(zone_at(z), "zone " + std::string(zone_role_name(z)),
               "never chosen: it is never live where the pointer can stand, or zones before it cover it");
    }
  }

  void flags_set_nowhere() {
    const auto check = [&](int f, const std::string& at, const std::string& what) {
      // A slot holding 0 asks for no report. The set of flags covers the whole game, so a flag set
      // in another chapter passes.
      if (f == 0 || s_.set_in_game[static_cast<std::size_t>(f)]) return;
      out_.add(at, what, "requires " + s_.flag(f) + ", which nothing in the game sets");
    };
    for (int e = 0; e < s_.needs.etats; ++e) {
      const EtatRecord r = t_.etat(e);
      const std::string key = "etat " + s_.names->etat(e);
      for (int k = 0; k < ETAT_REQUIRED_FLAGS; ++k)
        check(r.required_flag(k), s_.names->story_at(key + ", requires"), s_.etat(e));
      for (int c = 0; c < ETAT_CHOICES; ++c) {
        // The condition slots of a choice that does not exist are not read as requirements.
        if (!choice_exists(*s_.tables, e, c)) continue;
        const std::string at = s_.names->story_at(key + ", choice " + std::to_string(c + 1) + ", requires");
        for (int k = 0; k < CHOICE_CONDITIONS; ++k) check(r.choice_condition(c, k), at, s_.choice(e, c));
      }
    }
  }

  void overlapping_zones() {
    for (int a = 1; a <= ZONE_COUNT; ++a) {
      if (!zone_reachable(*s_.tables, a)) continue;
      // Starting at a + 1 takes each pair once, with the lower number first. The first live zone
      // wins, so for zones 3 and 7 the finding is placed at 7 and says the pointer chooses 3.
      for (int b = a + 1; b <= ZONE_COUNT; ++b) {
        if (!zone_reachable(*s_.tables, b) || !zone_box(t_, a).meets(zone_box(t_, b))) continue;
        const Box both = zone_box(t_, a).common(zone_box(t_, b));
        // Boxes may share pixels that no pointer position hits; such an overlap changes no choice.
        if (!both.pointer_reaches()) continue;
        const std::string first(zone_role_name(a));
        out_.add(zone_at(b), "zone " + std::string(zone_role_name(b)),
                 "overlaps zone " + first + " (" + both.text() + "); where they overlap the pointer chooses " + first);
      }
    }
  }

  // A frame drawn at (x, y), as the engine places it.
  void picture_at(int frame, int x, int y, const std::string& at, const std::string& what) {
    if (frame <= 0 || frame >= ANIMATION_BASE) return;
    // The game's last picture ends it: nothing is chosen after it.
    if (s_.chapter == LAST_CHAPTER && frame == GAME_END_FRAME && drawn_frame_x(x) == 0 && y == 0) return;
    // A frame without a known size cannot be checked and is passed over.
    const auto size = frame_size_(frame);
    if (!size) return;
    // Uses the x where the engine really places the frame. Edges are inclusive, hence the - 1: a
    // frame 40 wide drawn at 8 covers 8-47.
    const Box drawn{drawn_frame_x(x), y, drawn_frame_x(x) + size->first - 1, y + size->second - 1};
    for (const int z : BUTTONS) {
      if (!zone_reachable(*s_.tables, z) || !drawn.meets(zone_box(t_, z))) continue;
      out_.add(at, what,
               "the picture " + s_.names->frame(frame) + " (" + drawn.text() + ") covers the " +
                   std::string(zone_role_name(z)) + " button");
    }
  }

  // Numbers below ANIMATION_BASE are single frames; those from there to LAST_PICTURE_NUMBER are
  // animations, indexed from 0, and every frame of one is checked at its own place.
  void picture(int n, int x, int y, const std::string& at, const std::string& what) {
    if (n < ANIMATION_BASE) {
      picture_at(n, x, y, at, what);
      return;
    }
    if (n > LAST_PICTURE_NUMBER) return;
    const AnimationRecord a = t_.animation(n - ANIMATION_BASE);
    // The cap keeps a larger stored count from reading past the frames an animation record can
    // hold.
    for (int i = 0; i < std::min<int>(a.frame_count(), ANIMATION_MAX_FRAMES); ++i) {
      picture_at(a.frame(i), a.x(i), a.y(i), at, what);
    }
  }

  void pictures_over_buttons() {
    for (int p = 1; p <= s_.needs.persons; ++p) {
      const std::string person = "person " + s_.names->person(p);
      // A person's number is also the frame number of the portrait.
      picture_at(p, PORTRAIT_X, PORTRAIT_Y, s_.names->story_at(person), person + ", portrait");
    }
    for (int e = 0; e < s_.needs.etats; ++e) {
      const EtatRecord r = t_.etat(e);
      for (const EtatSide side : {EtatSide::Open, EtatSide::Blocked}) {
        picture(r.picture(side), r.x(side), r.y(side), etat_at(e), s_.etat(e));
      }
    }
    if (s_.chapter == LAST_CHAPTER) return;  // its picture zones print texts
    for (int z = FIRST_PICTURE_ZONE; z <= LAST_PICTURE_ZONE; ++z) {
      if (zone_reachable(*s_.tables, z)) {
        picture(t_.zone(z).value(0), PORTRAIT_X, PORTRAIT_Y, zone_at(z), "zone " + std::string(zone_role_name(z)));
      }
    }
  }

  const ChapterStudy& s_;
  const StoryTables t_;
  const std::vector<authoring::Bytes>& messages_;
  const FrameSize& frame_size_;
  Findings& out_;
};

// The file is read as binary, so a line ended by CR LF keeps its \r, which must count as blank.
bool blank(const std::string& line) { return line.find_first_not_of(" \r") == std::string::npos; }

}  // namespace

void story_warnings(const ChapterStudy& study, const std::vector<authoring::Bytes>& messages,
                    const FrameSize& frame_size, Findings& warnings) {
  ChapterWarnings(study, messages, frame_size, warnings).run();
}

// Warns of # lines that stand inside a text. With the lines "@1", "Hello", "# x", "World", the
// third is reported; without "World" it is not, since only comments or blanks would follow it. All
// lines are read first because the test looks ahead.
void dropped_text_lines(const std::filesystem::path& file, const std::string& name, Findings& warnings) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  bool in_text = false;  // after a line of a text
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    // A new text starts here, so # lines before its first words are ordinary comments.
    if (line.starts_with("@")) {
      in_text = false;
    } else if (line.starts_with("#")) {
      if (!in_text) continue;
      // Dropped from the text when more of the same text follows.
      for (std::size_t k = n + 1; k < lines.size() && !lines[k].starts_with("@"); ++k) {
        if (lines[k].starts_with("#") || blank(lines[k])) continue;
        // Line numbers in the finding count from 1, while n counts from 0.
        warnings.add(name + ":" + std::to_string(n + 1), "",
                     "this line starts with #, so it is a comment and not a line of the text; a text line cannot "
                     "start with #");
        // One following text line is enough; going on would repeat the warning for the same #
        // line.
        break;
      }
    } else if (!blank(line)) {
      in_text = true;
    }
  }
}

}  // namespace vorn2::studio
