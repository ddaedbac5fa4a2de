/*
 * Works out which logical colour each palette entry of a picture means. ega_colours and
 * chapter_colours turn the bytes of a colour-table file into the palette a chapter is seen in, and
 * usual_colours gives the standard one. logical_colours_of_entries then matches the entries in use
 * against the chapter's palette and the usual one, and throws where the answer is missing or
 * ambiguous.
 */
#include "logical_colours.h"

#include <cstdio>

#include "author_error.h"
#include "picture/pictures.h"
#include "platform/adapters/palette.h"

namespace vorn2::authoring {

namespace {

constexpr std::size_t LOGICAL_COLOURS = 16;

std::string hex_colour(const Colour& c) {
  // Room for "#", six hex digits and the closing zero.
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

std::uint8_t logical_colour(std::size_t entry, const Colour& c, const Palette& chapter, const Palette& usual,
                            const std::string& file) {
  // The entry's own number is tried first, which settles colours that occur twice: if logical
  // colours 3 and 5 look alike, entry 5 in that colour is 5 without ambiguity. Entries from 16 on
  // have no such number and go by colour alone.
  if (entry < LOGICAL_COLOURS && (chapter[entry] == c || usual[entry] == c)) return static_cast<std::uint8_t>(entry);
  std::vector<std::uint8_t> found = having(chapter, c);
  // The usual colours are searched only when the chapter has no match, so a match in the chapter's
  // palette wins over a different one here.
  if (found.empty()) found = having(usual, c);
  const Place place{file, 0, "palette entry " + std::to_string(entry)};
  if (found.empty()) {
    throw AuthorError(place, hex_colour(c) +
                                 " is the colour of no logical colour, neither in the chapter's EGA "
                                 "colours nor among the usual sixteen");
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
  // The mask keeps the index within the sixteen colours of STANDARD_PALETTE.
  const auto byte = [&](std::size_t at) -> std::size_t { return at < colour_file.size() ? colour_file[at] & 0x0F : 0; };
  Palette palette{};
  for (std::size_t colour = 0; colour < palette.size(); ++colour) {
    // A table takes 32 bytes, two for each colour: colour 3 of table 1 is read from bytes 38 and
    // 39. Equal bytes give the adapter colour itself; otherwise the mean is rounded down, so 0 and
    // 255 give 127.
    const std::size_t at = static_cast<std::size_t>(32 * table) + 2 * colour;
    const Rgb first = STANDARD_PALETTE[byte(at)];
    const Rgb second = STANDARD_PALETTE[byte(at + 1)];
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
  // One result for each element of `used`, so it can be indexed by palette entry. Unused entries
  // stay 0 and are not checked, so a stray colour that no pixel uses does no harm.
  std::vector<std::uint8_t> logical(used.size(), 0);
  for (std::size_t e = 0; e < used.size(); ++e) {
    if (!used[e]) continue;
    if (e >= entries.size()) {
      throw AuthorError({file, 0, "palette entry " + std::to_string(e)},
                        "a pixel uses it, but the palette has " + std::to_string(entries.size()) + " entries");
    }
    logical[e] = logical_colour(e, entries[e], chapter, usual, file);
  }
  return logical;
}

}  // namespace vorn2::authoring
