#pragma once
#include <string>

#include "e2e/seven_chapter_game.h"

namespace vorn2::test {

// Writes a headless script that walks the pointer from cell to cell with the
// cursor keys, keeping track of where the pointer stands.
class PointerScript {
 public:
  // The pointer stands at row 1, column 1: after the title and every chapter presentation.
  PointerScript& homed() {
    at_ = NOWHERE;
    return *this;
  }
  // The pointer stands at `cell` without a key: where a replay leaves it.
  PointerScript& standing_at(Cell cell) {
    at_ = cell;
    return *this;
  }
  PointerScript& go(Cell cell) {
    step("Up", at_.row - cell.row);
    step("Down", cell.row - at_.row);
    step("Left", at_.column - cell.column);
    step("Right", cell.column - at_.column);
    at_ = cell;
    return *this;
  }
  // A player's pace: `time` passes before every choice (empty: none).
  PointerScript& pace(const std::string& time) {
    pace_ = time;
    return *this;
  }
  // Moves to `cell` and chooses it with Enter.
  PointerScript& choose(Cell cell) {
    if (!pace_.empty()) wait(pace_);
    go(cell);
    return key("Enter");
  }
  PointerScript& key(const std::string& name, int count = 1) { return line("key " + name + " " + std::to_string(count)); }
  PointerScript& state(const std::string& file) { return line("state " + file); }
  PointerScript& shot(const std::string& file) { return line("shot " + file); }
  PointerScript& vram(const std::string& file) { return line("vram " + file); }
  PointerScript& wait(const std::string& time) { return line("wait " + time); }
  PointerScript& line(const std::string& text) {
    text_ += text + "\n";
    return *this;
  }

  const std::string& text() const { return text_; }

 private:
  void step(const std::string& key_name, int count) {
    if (count > 0) key(key_name, count);
  }

  Cell at_ = NOWHERE;
  std::string pace_;
  std::string text_;
};

}  // namespace vorn2::test
