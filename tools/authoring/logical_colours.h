#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vorn2::authoring {

// A colour as red, green and blue bytes.
using Colour = std::array<std::uint8_t, 3>;

// The colours a picture's palette shows its logical colours 0-15 in.
using Palette = std::array<Colour, 16>;

// The usual look of the logical colours: the sixteen colours of an RGBI
// monitor, as a drawing program's standard palette has them.
Palette usual_colours();

// The colours in which the logical colours look as they do on the EGA: table
// `table` (0 or 1) of the contents of the colour-table file "E", each logical
// colour shown in its adapter colour (a pair as the mean of its two, the
// checkerboard seen from afar). Bytes the file lacks count as 0.
Palette ega_colours(std::span<const std::uint8_t> colour_file, int table);

// The EGA colours of chapter `chapter`'s pictures: the table the engine
// takes for the chapter. (The title page takes table 0.)
Palette chapter_colours(std::span<const std::uint8_t> colour_file, int chapter);

// The logical colour that each palette entry of a picture in `file` stands
// for, where `used[e]` says that a pixel uses entry e. An entry stands for
// the logical colour that has its colour in `chapter` (the EGA colours of
// the picture's chapter) or, failing that, among the usual colours; an entry
// whose colour is that of its own number stands for that number. Throws
// AuthorError naming the file and the entry when no logical colour or
// several have the colour of a used entry.
std::vector<std::uint8_t> logical_colours_of_entries(const std::vector<Colour>& entries, const std::vector<bool>& used,
                                                     const Palette& chapter, const std::string& file);

// The logical colour of each pixel (red, green, blue, alpha) of an RGB
// picture in `file`, `width` pixels a row: the one that has the pixel's
// colour, as for a palette entry. Throws AuthorError naming the first few
// pixels that are not opaque or whose colour is no logical colour's (with the
// nearest) or that of several.
std::vector<std::uint8_t> logical_colours_of_pixels(const std::vector<std::array<std::uint8_t, 4>>& pixels, int width,
                                                    const Palette& chapter, const std::string& file);

}  // namespace vorn2::authoring
