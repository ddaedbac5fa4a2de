/*
 * Turns a picture in logical colours into the bytes of a frame. encode_frame checks the size, cuts
 * the picture into 8 x 1 cells, strip by strip, and gives each cell a pixel byte and a colour
 * byte. It makes two equivalent pairs of streams from the same cells, one with a fixed colour
 * order and one that repeats the bytes of the cell before where it can, packs both and returns the
 * shorter frame. fit_cells is a separate step that has to run first when cells may hold more than
 * two colours, since encode_frame throws on those.
 */
#include "frame_encoder.h"

#include <algorithm>
#include <array>

#include "author_error.h"
#include "stream_packer.h"

namespace vorn2::authoring {

namespace {

constexpr int LOGICAL_COLOURS = 16;

// The two byte streams of a frame before packing, in strip-then-row order.
struct Streams {
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> colours;
};

struct Cell {
  std::array<std::uint8_t, CELL_WIDTH> colour{};
};

// A strip is a column 8 pixels wide, so strip 2 covers x 16-23. There is no bounds check: the
// caller keeps strip and row inside the image.
Cell cell_at(const Image& image, int strip, int row) {
  Cell cell;
  for (int i = 0; i < CELL_WIDTH; ++i) cell.colour[static_cast<std::size_t>(i)] = image.at(strip * CELL_WIDTH + i, row);
  return cell;
}

// The pixel byte that shows `cell` with colours a (bit 0) and b (bit 1);
// false when a pixel has neither.
bool pixel_byte(const Cell& cell, int a, int b, std::uint8_t& byte) {
  // The leftmost pixel goes to bit 7: with a = 1 and b = 4 the cell 1 1 4 4 1 1 1 4 gives 0x31.
  // When a equals b, a matching cell gives 0. On false, `byte` holds only the pixels before the
  // one that failed.
  byte = 0;
  for (int i = 0; i < CELL_WIDTH; ++i) {
    const int c = cell.colour[static_cast<std::size_t>(i)];
    if (c == b && c != a) {
      byte = static_cast<std::uint8_t>(byte | (0x80 >> i));
    } else if (c != a) {
      return false;
    }
  }
  return true;
}

// These two undo colour_byte: 0xA1 gives A = 9 (bits 0-2 hold 1, bit 7 adds 8) and B = 4.
int colour_a(std::uint8_t f) { return (f & 0x07) | ((f >> 4) & 0x08); }
int colour_b(std::uint8_t f) { return (f >> 3) & 0x0F; }

// The two colours of a cell, lower first (equal for a one-colour cell).
std::pair<int, int> cell_colours(const Cell& cell) {
  // Only the extremes are looked at, so a third colour between them would go unnoticed;
  // encode_frame counts the colours before any cell gets here.
  const auto [lo, hi] = std::minmax_element(cell.colour.begin(), cell.colour.end());
  return {*lo, *hi};
}

// Each cell with the lower colour as A and the higher as B.
Streams plain_streams(const std::vector<Cell>& cells) {
  Streams s;
  s.pixels.reserve(cells.size());
  s.colours.reserve(cells.size());
  for (const Cell& cell : cells) {
    const auto [a, b] = cell_colours(cell);
    std::uint8_t p = 0;
    // The result can be ignored, because a and b are the only colours in the cell.
    pixel_byte(cell, a, b, p);
    s.pixels.push_back(p);
    s.colours.push_back(colour_byte(a, b));
  }
  return s;
}

// Each cell in the colours of the cell before it where they serve, and where
// the pixel byte is free (a one-colour cell) the pixel byte before it, so that
// runs carry on across cells.
Streams following_streams(const std::vector<Cell>& cells) {
  Streams s;
  s.pixels.reserve(cells.size());
  s.colours.reserve(cells.size());
  // Zero for both means A = B = 0, so a first cell wholly of colour 0 takes 0 for both bytes.
  std::uint8_t last_p = 0;
  std::uint8_t last_f = 0;
  for (const Cell& cell : cells) {
    const auto [lo, hi] = cell_colours(cell);
    std::uint8_t p = 0;
    std::uint8_t f = 0;
    if (pixel_byte(cell, colour_a(last_f), colour_b(last_f), p)) {
      f = last_f;
      // With A equal to B either bit shows the same colour, so any pixel byte will do. With two
      // different colours it is not free, and a one-colour cell keeps its own 0x00 or 0xFF.
      if (colour_a(f) == colour_b(f)) p = last_p;
    } else if (lo == hi) {
      f = colour_byte(lo, lo);
      p = last_p;
    } else {
      std::uint8_t swapped = 0;
      pixel_byte(cell, lo, hi, p);
      pixel_byte(cell, hi, lo, swapped);
      f = colour_byte(lo, hi);
      // Exchanging A and B inverts the pixel byte and shows the same cell. It is done when that
      // repeats the last pixel byte or leaves a colour in the place it had: after A = 1, B = 4, a
      // cell of 0 and 1 becomes A = 1, B = 0.
      if (swapped == last_p || colour_a(last_f) == hi || colour_b(last_f) == lo) {
        p = swapped;
        f = colour_byte(hi, lo);
      }
    }
    s.pixels.push_back(p);
    s.colours.push_back(f);
    last_p = p;
    last_f = f;
  }
  return s;
}

std::vector<std::uint8_t> frame_bytes(int strips, int units, const Streams& s) {
  // Sizes are stored less one: 320 x 200 is 40 strips and 25 units, written as 39 and 24.
  // check_size has ruled out zero, which would wrap to 255.
  std::vector<std::uint8_t> frame{0, static_cast<std::uint8_t>(strips - 1), static_cast<std::uint8_t>(units - 1)};
  const std::vector<std::uint8_t> pixels = pack_stream(s.pixels);
  const std::vector<std::uint8_t> colours = pack_stream(s.colours);
  frame.insert(frame.end(), pixels.begin(), pixels.end());
  frame.insert(frame.end(), {0, 0});
  frame.insert(frame.end(), colours.begin(), colours.end());
  return frame;
}

void check_size(const Image& image, const std::string& file) {
  const Place place{file, 0, "size"};
  const std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
  // Zero passes the remainder test, so it needs the check of its own.
  if (image.width <= 0 || image.height <= 0 || image.width % CELL_WIDTH != 0 || image.height % CELL_WIDTH != 0) {
    throw AuthorError(place, "a frame's width and height must be multiples of 8, not " + size);
  }
  if (image.width > FRAME_MAX_WIDTH || image.height > FRAME_MAX_HEIGHT) {
    throw AuthorError(place, "a frame is at most 320 x 200 pixels, not " + size);
  }
}

}  // namespace

std::uint8_t colour_byte(int a, int b) {
  return static_cast<std::uint8_t>((a & 0x07) | ((a & 0x08) << 4) | ((b & 0x0F) << 3));
}

int fit_cells(Image& image) {
  int changed = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x0 = 0; x0 + CELL_WIDTH <= image.width; x0 += CELL_WIDTH) {
      // Indexed by pixel value, so every pixel must be 0-15.
      std::array<int, LOGICAL_COLOURS> count{};
      for (int i = 0; i < CELL_WIDTH; ++i) ++count[image.at(x0 + i, y)];
      if (std::count_if(count.begin(), count.end(), [](int c) { return c > 0; }) <= 2) continue;
      // The commonest colour, then the next commonest; ties to the lower number.
      int first = 0;
      for (int c = 1; c < LOGICAL_COLOURS; ++c) {
        if (count[static_cast<std::size_t>(c)] > count[static_cast<std::size_t>(first)]) first = c;
      }
      // Starts at the lowest colour that is not `first`, so the strict comparison below settles
      // ties downwards. For 3 3 3 5 5 7 7 1, first is 3 and second is 5, and the 7s and the 1
      // become 3.
      int second = first == 0 ? 1 : 0;
      for (int c = 0; c < LOGICAL_COLOURS; ++c) {
        if (c != first && count[static_cast<std::size_t>(c)] > count[static_cast<std::size_t>(second)]) second = c;
      }
      for (int i = 0; i < CELL_WIDTH; ++i) {
        std::uint8_t& p = image.at(x0 + i, y);
        if (p != first && p != second) p = static_cast<std::uint8_t>(first);
      }
      ++changed;
    }
  }
  return changed;
}

std::vector<std::uint8_t> encode_frame(const Image& image, const std::string& file) {
  check_size(image, file);
  const int strips = image.width / CELL_WIDTH;
  std::vector<Cell> cells;
  cells.reserve(static_cast<std::size_t>(strips * image.height));
  for (int strip = 0; strip < strips; ++strip) {
    for (int row = 0; row < image.height; ++row) {
      Cell cell = cell_at(image, strip, row);
      std::array<bool, LOGICAL_COLOURS> seen{};
      int colours = 0;
      // Adds one the first time a colour turns up in the cell and marks it as seen.
      for (std::uint8_t c : cell.colour) colours += seen[c] ? 0 : (seen[c] = true, 1);
      if (colours > 2) {
        throw AuthorError({file, 0,
                           "cell x " + std::to_string(strip * CELL_WIDTH) + "-" +
                               std::to_string(strip * CELL_WIDTH + CELL_WIDTH - 1) + ", y " + std::to_string(row)},
                          "the 8 x 1 cell has " + std::to_string(colours) +
                              " colours; a cell may have two (build with --fit to keep its two commonest)");
      }
      cells.push_back(cell);
    }
  }
  const int units = image.height / CELL_WIDTH;
  std::vector<std::uint8_t> plain = frame_bytes(strips, units, plain_streams(cells));
  std::vector<std::uint8_t> following = frame_bytes(strips, units, following_streams(cells));
  // Both decode to the same picture, so only length decides; a tie keeps the plain form.
  return following.size() < plain.size() ? following : plain;
}

}  // namespace vorn2::authoring
