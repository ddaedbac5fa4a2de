/*
 * Matches the colours of a drawn picture to logical colour numbers 0-15 and builds the palettes
 * used for the matching. A colour is looked up in the chapter's palette before the usual one, and
 * several numbers may share it. An indexed picture can settle such a tie by the position of its
 * palette entry; an RGB picture has no positions to go by, so a shared colour is an error there.
 * Failures leave as AuthorError, with the nearest chapter colour as a hint when nothing matches.
 */
#include "logical_colours.h"

#include <cstdio>

#include "author_error.h"
#include "picture/pictures.h"
#include "platform/adapters/palette.h"

namespace vorn2::authoring {

namespace {

constexpr std::size_t LOGICAL_COLOURS = 16;

// The buffer is exactly full: the hash sign, six digits and the closing zero make 8. Channels are
// bytes, so each takes two digits.
std::string hex_colour(const Colour& c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c[0], c[1], c[2]);
  return text;
}

// The logical colours that have colour `c` in `palette`.
std::vector<std::uint8_t> having(const Palette& palette, const Colour& c) {
  std::vector<std::uint8_t> found;
  for (std::size_t n = 0; n < LOGICAL_COLOURS; ++n) {
    if (palette[n] == c) found.push_back(static_cast<std::uint8_t>(n));
  }
  return found;
}

// Squared distance over the three channels; comparisons need no root. The bytes widen to int
// before the subtraction, so differences may be negative: #ff5555 against #ff0000 gives 0 + 85 x
// 85 + 85 x 85 = 14450.
int distance(const Colour& a, const Colour& b) {
  int sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return sum;
}

// "the nearest is logical colour 12 (#ff5555)": the logical colour whose
// chapter colour lies nearest to `c`.
std::string nearest_colour(const Palette& chapter, const Colour& c) {
  std::size_t best = 0;
  for (std::size_t n = 1; n < LOGICAL_COLOURS; ++n) {
    // Strictly less, so the lowest number wins among equally near colours.
    if (distance(chapter[n], c) < distance(chapter[best], c)) best = n;
  }
  return "the nearest is logical colour " + std::to_string(best) + " (" + hex_colour(chapter[best]) + ")";
}

// The one logical colour that has colour `c`: in the chapter's colours, else
// among the usual ones; none or several when there is not one.
std::vector<std::uint8_t> logical_colours_of(const Colour& c, const Palette& chapter, const Palette& usual) {
  std::vector<std::uint8_t> found = having(chapter, c);
  // The usual colours count only when the chapter has no match: a colour that is 3 in the chapter
  // and 5 among the usual ones gives 3 alone.
  if (found.empty()) found = having(usual, c);
  return found;
}

std::uint8_t logical_colour(std::size_t entry, const Colour& c, const Palette& chapter, const Palette& usual,
                            const std::string& file) {
  // The entry's own number is tried before any search, which settles colours that several numbers
  // share. It also wins over a chapter match elsewhere: entry 5 with the usual colour 5 stays 5
  // even if the chapter shows 9 in that colour.
  if (entry < LOGICAL_COLOURS && (chapter[entry] == c || usual[entry] == c)) return static_cast<std::uint8_t>(entry);
  const std::vector<std::uint8_t> found = logical_colours_of(c, chapter, usual);
  const Place place{file, 0, "palette entry " + std::to_string(entry)};
  if (found.empty()) {
    throw AuthorError(place, hex_colour(c) +
                                 " is the colour of no logical colour, neither in the chapter's EGA "
                                 "colours nor among the usual sixteen; " +
                                 nearest_colour(chapter, c));
  }
  if (found.size() > 1) {
    std::string list;
    for (std::size_t k = 0; k < found.size(); ++k)
      list += (k == 0 ? "" : k + 1 == found.size() ? " and " : ", ") + std::to_string(found[k]);
    throw AuthorError(place, hex_colour(c) + " is the colour of logical colours " + list +
                                 "; put it at the entry of the one it stands for");
  }
  return found.front();
}

}  // namespace

Palette usual_colours() {
  Palette palette{};
  for (std::size_t n = 0; n < LOGICAL_COLOURS; ++n)
    palette[n] = {STANDARD_PALETTE[n].r, STANDARD_PALETTE[n].g, STANDARD_PALETTE[n].b};
  return palette;
}

Palette ega_colours(std::span<const std::uint8_t> colour_file, int table) {
  // The mask keeps the result within 0-15, a valid index into STANDARD_PALETTE whatever the file
  // holds.
  const auto byte = [&](std::size_t at) -> std::size_t { return at < colour_file.size() ? colour_file[at] & 0x0F : 0; };
  Palette palette{};
  for (std::size_t colour = 0; colour < palette.size(); ++colour) {
    // A table takes 32 bytes, two for each of 16 colours: colour 5 of table 1 comes from bytes 42
    // and 43.
    const std::size_t at = static_cast<std::size_t>(32 * table) + 2 * colour;
    const Rgb first = STANDARD_PALETTE[byte(at)];
    const Rgb second = STANDARD_PALETTE[byte(at + 1)];
    // The sum is made in int and halved rounding down, so channels 170 and 85 give 127. A pair of
    // equal colours gives that colour unchanged.
    palette[colour] = {static_cast<std::uint8_t>((first.r + second.r) / 2),
                       static_cast<std::uint8_t>((first.g + second.g) / 2),
                       static_cast<std::uint8_t>((first.b + second.b) / 2)};
  }
  return palette;
}

Palette chapter_colours(std::span<const std::uint8_t> colour_file, int chapter) {
  return ega_colours(colour_file, colour_table_of_chapter(static_cast<std::int16_t>(chapter)));
}

std::vector<std::uint8_t> logical_colours_of_entries(const std::vector<Colour>& entries, const std::vector<bool>& used,
                                                     const Palette& chapter, const std::string& file) {
  const Palette usual = usual_colours();
  // Sized by `used`, not by the palette, so the caller can index it with any pixel value it
  // marked. Unused entries stay 0.
  std::vector<std::uint8_t> logical(used.size(), 0);
  for (std::size_t e = 0; e < used.size(); ++e) {
    // Skipped before any check: an unused entry may have any colour, or lie past the end of the
    // palette.
    if (!used[e]) continue;
    if (e >= entries.size()) {
      throw AuthorError({file, 0, "palette entry " + std::to_string(e)},
                        "a pixel uses it, but the palette has " + std::to_string(entries.size()) + " entries");
    }
    logical[e] = logical_colour(e, entries[e], chapter, usual, file);
  }
  return logical;
}

std::vector<std::uint8_t> logical_colours_of_pixels(const std::vector<std::array<std::uint8_t, 4>>& pixels, int width,
                                                    const Palette& chapter, const std::string& file) {
  constexpr std::size_t SHOWN = 3;  // bad pixels named in the message
  constexpr std::uint8_t OPAQUE = 255;
  const Palette usual = usual_colours();
  std::vector<std::uint8_t> logical(pixels.size(), 0);
  std::vector<std::string> bad;
  std::size_t bad_count = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const auto& [r, g, b, alpha] = pixels[i];
    const Colour c{r, g, b};
    const std::vector<std::uint8_t> found = logical_colours_of(c, chapter, usual);
    // Only one match on a fully opaque pixel is accepted; everything else falls through to the
    // error list.
    if (found.size() == 1 && alpha == OPAQUE) {
      logical[i] = found.front();
      continue;
    }
    // Every bad pixel is counted but only the first three are described, which keeps the message
    // short for a picture full of them.
    if (++bad_count > SHOWN) continue;
    // Pixels lie row by row, so at width 320 pixel 645 is at (5, 2).
    std::string what = "(" + std::to_string(i % static_cast<std::size_t>(width)) + ", " +
                       std::to_string(i / static_cast<std::size_t>(width)) + ") " + hex_colour(c);
    if (alpha != OPAQUE) {
      what += " is not opaque (alpha " + std::to_string(alpha) + ")";
    } else if (found.empty()) {
      what += ": " + nearest_colour(chapter, c);
    } else {
      what += " is the colour of several logical colours; use an indexed PNG to say which";
    }
    bad.push_back(what);
  }
  if (bad_count == 0) return logical;
  std::string list;
  for (const std::string& b : bad) list += (list.empty() ? "" : "; ") + b;
  throw AuthorError({file, 0, ""}, std::to_string(bad_count) +
                                       " pixels are no logical colour (a picture in RGB must use exactly the "
                                       "colours of the logical colours): " +
                                       list);
}

}  // namespace vorn2::authoring
