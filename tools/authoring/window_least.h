#pragma once
#include <cstddef>
#include <vector>

namespace vorn2::authoring {

// The least of `value` over a window of positions that moves towards the
// start, the first position of the least on a tie: the shortest of the
// cheapest packets in the packers' searches from the end of their bytes.
// Positions come in at the front, one lower each time, and leave at the back;
// a position whose value is no less than a newer one's is never the least
// again, so each position costs the same however wide the window.
class WindowLeast {
 public:
  // `value` holds a value for each of `positions` positions, and outlives this.
  WindowLeast(const int* value, std::size_t positions)
      : value_(value), kept_(positions), front_(kept_.data() + positions), back_(front_) {}
  void clear() { back_ = front_; }
  void add(int j) {
    while (front_ != back_ && value_[*front_] >= value_[j]) ++front_;
    *--front_ = j;
  }
  // Drops the positions past `last`; the least of those left (one at least).
  int least_up_to(int last) {
    while (back_[-1] > last) --back_;
    return back_[-1];
  }

 private:
  const int* value_;
  std::vector<int> kept_;  // [front_, back_): positions rising
  int* front_;
  int* back_;
};

}  // namespace vorn2::authoring
