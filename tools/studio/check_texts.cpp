/*
 * Scans each message byte by byte, in step with the codes the engine knows. A colour code takes
 * one byte after it and a position code two; these are tested against their own ranges and
 * skipped, so that they are not taken for glyphs. Findings give the byte's offset from 0 within
 * the message.
 */
#include "check_texts.h"

#include "text/messages.h"

namespace vorn2::studio {

namespace {

constexpr int FIRST_GLYPH = 32;
constexpr int LAST_GLYPH = 230;

bool colour_byte(std::uint8_t b) { return (b >= 0x38 && b <= 0x47) || b >= 0x70; }
// These are the 25 rows and 40 columns of the text screen: rows count from 40h, columns from 41h.
bool row_byte(std::uint8_t b) { return b >= 0x40 && b <= 0x58; }
bool column_byte(std::uint8_t b) { return b >= 0x41 && b <= 0x68; }

}  // namespace

void check_messages(const std::vector<authoring::Bytes>& messages, const std::string& file,
                    const std::function<std::string(int)>& name, Findings& findings) {
  for (std::size_t n = 0; n < messages.size(); ++n) {
    const authoring::Bytes& m = messages[n];
    const std::string place = name(static_cast<int>(n));
    const auto at = [&](std::size_t i) { return " (byte " + std::to_string(i) + ")"; };
    for (std::size_t i = 0; i < m.size(); ++i) {
      const std::uint8_t b = m[i];
      if (b == CODE_NEW_LINE) continue;
      if (b == CODE_COLOUR) {
        // The code's own byte doubles as the end mark here, so there is no colour byte to test.
        if (i + 1 == m.size()) {
          findings.add(file, place,
                       "the colour code's byte 7Fh also ends the text in the message index, so every later text is "
                       "numbered one more than it seems" +
                           at(i));
        } else if (!colour_byte(m[i + 1])) {
          findings.add(file, place,
                       "colour byte " + hex_byte(m[i + 1]) + " lies outside 38h-47h and 70h-7Fh" + at(i + 1));
        }
        // Without this step the colour byte would be read as a glyph or as a code of its own.
        ++i;
      } else if (b == CODE_POSITION) {
        // Both bytes must lie inside: in a message of 10 bytes, a code at byte 8 has its row at 9,
        // but its column would be at 10.
        if (i + 2 >= m.size()) {
          findings.add(file, place, "the position code takes its row and column from past the text's end" + at(i));
        } else if (!row_byte(m[i + 1]) || !column_byte(m[i + 2])) {
          findings.add(file, place,
                       "position " + hex_byte(m[i + 1]) + " " + hex_byte(m[i + 2]) +
                           " lies outside the screen (rows 40h-58h, columns 41h-68h)" + at(i));
        }
        i += 2;
      } else if (b < FIRST_GLYPH || b > LAST_GLYPH) {
        findings.add(file, place, "byte " + hex_byte(b) + " is no glyph (20h-E6h) and no code" + at(i));
      }
    }
  }
}

}  // namespace vorn2::studio
