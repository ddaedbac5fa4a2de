/*
 * Turns one table of a colour file into RGB values by looking up each colour's two bytes in the
 * standard palette and averaging them channel by channel.
 */
#include "picture_palette.h"

#include "platform/adapters/palette.h"

namespace vorn2::studio {

authoring::Palette ega_palette(std::span<const std::uint8_t> colour_file, int table) {
  const auto byte = [&](std::size_t at) -> int { return at < colour_file.size() ? colour_file[at] & 0x0F : 0; };
  authoring::Palette palette{};
  for (std::size_t colour = 0; colour < palette.size(); ++colour) {
    // Tables lie 32 bytes apart with two bytes to a colour, so colour 3 of table 1 reads bytes 38
    // and 39.
    const std::size_t at = static_cast<std::size_t>(32 * table) + 2 * colour;
    const Rgb first = STANDARD_PALETTE[static_cast<std::size_t>(byte(at))];
    const Rgb second = STANDARD_PALETTE[static_cast<std::size_t>(byte(at + 1))];
    palette[colour] = {static_cast<std::uint8_t>((first.r + second.r) / 2),
                       static_cast<std::uint8_t>((first.g + second.g) / 2),
                       static_cast<std::uint8_t>((first.b + second.b) / 2)};
  }
  return palette;
}

}  // namespace vorn2::studio
