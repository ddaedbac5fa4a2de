/*
 * Turns the stored colour tables into the text of colours.toml. While writing, it collects the
 * bytes that this text can express and compares them with the file, so any file that would not
 * come back the same is also kept as stored.
 */
#include "extract_colours.h"

#include "authoring/colour_tables.h"

namespace vorn2::studio {

namespace {
constexpr int ENTRIES = 16;
}  // namespace

ExtractedColours extract_colours(const std::map<char, authoring::Bytes>& files) {
  ExtractedColours c;
  c.source =
      "# The colour tables of each display adapter, as vorn2-studio extract found them. An\n"
      "# entry is the adapter colour (0-15) of a logical colour, or a pair [first, second].\n"
      "# Table 0 serves chapters 1, 3 and 6 and the title page, table 1 every other chapter.\n";
  for (char letter : authoring::ADAPTER_LETTERS) {
    const authoring::Bytes& file = files.at(letter);
    // Only the low four bits are taken, and a place past the end reads as 0, so short files still
    // give full tables.
    const auto colour = [&](std::size_t at) { return at < file.size() ? file[at] & 0x0F : 0; };
    c.source += "\n[" + std::string(1, letter) + "]\n";
    authoring::Bytes said;
    for (int table = 0; table < 2; ++table) {
      c.source += "table" + std::to_string(table) + " = [";
      for (int n = 0; n < ENTRIES; ++n) {
        // A table takes 32 bytes, two for each entry: entry 3 of table 1 starts at 32 + 6 = 38.
        const std::size_t at = static_cast<std::size_t>(32 * table + 2 * n);
        const int first = colour(at);
        const int second = colour(at + 1);
        said.push_back(static_cast<std::uint8_t>(first));
        said.push_back(static_cast<std::uint8_t>(second));
        c.source +=
            (n > 0 ? ", " : "") + (first == second ? std::to_string(first)
                                                   : "[" + std::to_string(first) + ", " + std::to_string(second) + "]");
      }
      c.source += "]\n";
    }
    // A byte of 1Fh was written as 15, so the two differ and the file is kept. A file that is not
    // 64 bytes long differs by its size.
    if (said != file) c.kept[letter] = file;
  }
  return c;
}

}  // namespace vorn2::studio
