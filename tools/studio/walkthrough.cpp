/*
 * Turns the moves found through each chapter into a text script of key presses and checks. For
 * each move it finds the nearest cell that chooses the zone, walks the pointer there from where
 * the last move left it, and presses the choosing key. Equal presses are held back and written as
 * one line with a count, so the last run needs a flush.
 */
#include "walkthrough.h"

#include <cstdlib>
#include <limits>

#include "core/zone_roles.h"
#include "frontend/common/key_names.h"
#include "frontend/common/pointer_keys.h"

namespace vorn2::studio {

namespace {

constexpr int ROWS = 23;
constexpr int COLUMNS = 38;

// Writes key lines, one for each run of the same key.
class KeyLines {
 public:
  explicit KeyLines(std::string& out) : out_(out) {}

  void press(const KeyBytes& key, const std::string& comment = "") {
    // A press joins the run only when neither it nor the run has a comment, so a comment speaks
    // for a single press. Three bare presses of one key give one line with the count 3.
    if (key == last_ && comment.empty() && pending_comment_.empty()) {
      ++count_;
      return;
    }
    flush();
    last_ = key;
    count_ = 1;
    pending_comment_ = comment;
  }
  void line(const std::string& text) {
    // The keys held back must be written first, or they would land after a line that is meant to
    // follow them.
    flush();
    out_ += text + "\n";
  }
  void flush() {
    if (count_ == 0) return;
    std::string text = "key " + key_name(last_).value_or("?");
    if (count_ > 1) text += " " + std::to_string(count_);
    if (!pending_comment_.empty()) text += "   # " + pending_comment_;
    out_ += text + "\n";
    // The key stays in last_, so pressing it again counts from 0 to 1 and opens a new run.
    count_ = 0;
    pending_comment_.clear();
  }

 private:
  std::string& out_;
  KeyBytes last_;
  int count_ = 0;
  std::string pending_comment_;
};

// The cell nearest to `from` (in key presses) where the pointer chooses `zone`.
PointerCell cell_of_zone(const authoring::Bytes& tables, const Move& move, PointerCell from) {
  PointerCell best = from;
  int best_distance = std::numeric_limits<int>::max();
  for (int row = 1; row <= ROWS; ++row) {
    for (int column = 1; column <= COLUMNS; ++column) {
      if (zone_under_pointer(tables, move.live, row, column) != move.zone) continue;
      // The larger difference counts, so a diagonal step costs one: from row 1, column 1 to row 5,
      // column 3 is 4. On a tie the cell scanned first stays.
      const int distance = std::max(std::abs(row - from.row), std::abs(column - from.column));
      if (distance < best_distance) {
        best_distance = distance;
        best = {static_cast<std::int16_t>(row), static_cast<std::int16_t>(column)};
      }
    }
  }
  return best;
}

}  // namespace

std::string walkthrough_script(const std::vector<ChapterRoad>& roads, WalkEnd end, const std::string& suffix) {
  std::string out =
      "# A walkthrough found by vorn2-studio check --walkthrough: from the title page\n"
      "# through every chapter, for the headless front end (vorn2-play --data GAME\n"
      "# --headless THIS_FILE). Each chapter's state is dumped beside this file as it starts;\n"
      "# a chapter or an end other than the one expected stops the run with exit status 3.\n";
  KeyLines keys(out);
  keys.press(*key_bytes("Enter"), "the title page");
  keys.press(*key_bytes("Space"), "the page after the title");
  for (const ChapterRoad& road : roads) {
    const std::string n = std::to_string(road.chapter);
    keys.line("");
    keys.line("# Chapter " + n);
    keys.line("state chapter" + n + (suffix.empty() ? "" : "-" + suffix) + ".json");
    keys.line("expect chapter " + n);
    PointerCell pointer{1, 1};  // the presentation of a chapter homes the pointer
    for (const Move& move : road.moves) {
      if (move.zone == 0) {
        keys.press(*key_bytes("Esc"));
        keys.press(*key_bytes("n"), "the quit prompt answered no: the picture is drawn again when shown");
        continue;
      }
      const PointerCell cell = cell_of_zone(*road.tables, move, pointer);
      for (const KeyBytes& step : pointer_walk(pointer, cell)) keys.press(step);
      // The next walk starts here; a quit prompt answered no leaves the cell as it was.
      pointer = cell;
      keys.press(choose_key(), std::string(zone_role_name(move.zone)));
    }
  }
  keys.line("");
  if (end == WalkEnd::LastPicture) {
    keys.line("# The last picture is on the screen.");
    keys.line("expect exit 0");
    keys.press(*key_bytes("Esc"), "the game ends");
  } else {
    keys.line("# This chapter cannot end (the game has no chapter after it yet): the walkthrough quits here.");
    keys.line("expect exit 27");
    keys.press(*key_bytes("Esc"));
    keys.press(*key_bytes("O"), "the quit prompt confirmed");
  }
  keys.flush();
  return out;
}

}  // namespace vorn2::studio
