#pragma once
#include <string>

namespace vorn2::test {

// A pointer cell: the pointer's hot spot is at x = 8 * column + 3, y = 8 * row + 5.
struct Cell {
  int row;
  int column;
};

// A headless script that keeps track of the pointer cell, so that a test
// names the cells it chooses and the script moves there with the cursor keys.
class Script {
 public:
  // The title page and the text after it; the first chapter then shows its
  // presentation, with the pointer at row 1, column 1.
  Script& start() { return line("key Enter").line("key Space").homed(); }
  // A chapter presentation puts the pointer at row 1, column 1.
  Script& homed() { return at(1, 1); }
  // The pointer stands at a cell without a key: where a replay leaves it.
  Script& at(int row, int column) {
    at_ = {row, column};
    return *this;
  }
  Script& standing_at(Cell cell) { return at(cell.row, cell.column); }
  Script& to(int row, int column) {
    move(row - at_.row, "Down", "Up");
    move(column - at_.column, "Right", "Left");
    return at(row, column);
  }
  Script& go(Cell cell) { return to(cell.row, cell.column); }
  // A player's pace: `time` passes before every choice (empty: none).
  Script& pace(const std::string& time) {
    pace_ = time;
    return *this;
  }
  // Moves to the cell and chooses it with Enter.
  Script& choose(int row, int column) {
    if (!pace_.empty()) wait(pace_);
    return to(row, column).key("Enter");
  }
  Script& choose(Cell cell) { return choose(cell.row, cell.column); }
  Script& key(const std::string& name, int count = 1) {
    return line("key " + name + (count == 1 ? "" : " " + std::to_string(count)));
  }
  Script& state(const std::string& file) { return line("state " + file); }
  Script& shot(const std::string& file) { return line("shot " + file); }
  Script& vram(const std::string& file) { return line("vram " + file); }
  Script& wait(const std::string& time) { return line("wait " + time); }
  Script& line(const std::string& text) {
    text_ += text + "\n";
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  void move(int by, const char* forward, const char* back) {
    if (by > 0) key(forward, by);
    if (by < 0) key(back, -by);
  }

  Cell at_{1, 1};
  std::string pace_;
  std::string text_;
};

}  // namespace vorn2::test
