#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/engine.h"
#include "display/picture_area.h"

namespace vorn2 {

// The groups of a picture area converted by a driver, kept in a buffer of
// the driver's own (no memory the program sees) until they go onto the
// display: `planes` planes of the area's rows, each row its strips' groups of
// `group_bytes` bytes side by side. A plane then goes to the display row by
// row, the group of (row, strip) at row_offsets[row] + group_bytes * strip, as
// the groups one by one would have gone; rows that follow each other on the
// display go as one block move.
class ConvertedRows {
 public:
  ConvertedRows(const PictureArea& area, int group_bytes, int planes = 1);

  // Where the groups go: a plain value, which a conversion's sink takes by
  // copy so that its byte stores cannot make it reload the layout.
  struct Places {
    std::uint8_t* bytes;
    std::size_t plane_bytes;
    std::size_t row_bytes;
    std::size_t group_bytes;
    int first_row;
    int first_strip;

    // Where the group of (row, strip) of `plane` goes.
    std::uint8_t* group(int plane, int row, int strip) const {
      return bytes + static_cast<std::size_t>(plane) * plane_bytes +
             row_bytes * static_cast<std::size_t>(row - first_row) +
             group_bytes * static_cast<std::size_t>(strip - first_strip);
    }
  };
  Places places() const { return places_; }

  // Plane `plane` onto the display, rows in order.
  void show(Engine& e, int plane) const;

 private:
  int rows_;
  std::unique_ptr<std::uint8_t[]> bytes_;
  Places places_;
};

}  // namespace vorn2
