/*
 * Follows a message from the author's source to the screen. Source lines become font codes and
 * control bytes, a text file is split into named texts that keep their line numbers, and mistakes
 * come back as errors saying where they are. The early tests compare the results of the encoder
 * and the file reader directly. The last one joins encoded messages into data files, has the
 * engine load and print them, and checks the screen cells, so encoder and engine must agree on
 * each code used there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/data_header.h"
#include "authoring/text_encoder.h"
#include "authoring/text_file.h"
#include "authoring_fixture.h"
#include "display/font.h"
#include "text/messages.h"
#include "text/text_fixture.h"

namespace vorn2 {
namespace {

using authoring::encode_message;
using authoring::font_code;
using authoring::TextLine;
using Bytes = std::vector<std::uint8_t>;

// The font's codes for the French letters and signs, as the font table gives them.
TEST(TextEncoder, FrenchLettersTakeTheFontsCodes) {
  const std::vector<std::pair<char32_t, int>> codes = {
      {U'à', 0x80}, {U'ç', 0x81}, {U'ô', 0x82}, {U'é', 0x83}, {U'è', 0x84}, {U'ê', 0x85},  {U'î', 0x86},
      {U'û', 0x87}, {U'ù', 0x88}, {U'ë', 0x89}, {U'ö', 0x8A}, {U'ü', 0x8B}, {U'ï', 0x8C},  {U'ä', 0x8D},
      {U'â', 0x8E}, {U'«', 0xB3}, {U'»', 0xB4}, {U'A', 0x41}, {U'z', 0x7A}, {U'\'', 0x27}, {U' ', 0x20}};
  // A character without a code gives an empty result, which compares unequal to a number, so a
  // lost mapping fails here too.
  for (const auto& [c, code] : codes) EXPECT_EQ(font_code(c), code) << static_cast<unsigned>(c);
}

TEST(TextEncoder, EveryMappedCharacterHasAVisibleGlyphAndBlankCodesAreRefused) {
  int mapped = 0;
  for (char32_t c = 0x21; c < 0x3000; ++c) {
    const auto code = font_code(c);
    if (!code) continue;
    ++mapped;
    // Glyphs are 8 bytes each and follow one another from FONT_FIRST_CODE, so a glyph starts at 8
    // times the distance of its code from that first one. One non-zero byte among the 8 is enough
    // to be visible.
    const std::size_t glyph = 8 * static_cast<std::size_t>(*code - FONT_FIRST_CODE);
    bool visible = false;
    for (std::size_t k = 0; k < 8; ++k) visible = visible || FONT[glyph + k] != 0;
    EXPECT_TRUE(visible) << "U+" << std::hex << static_cast<unsigned>(c);
  }
  // Keeps the loop from passing because nothing was mapped. Printable ASCII without the space and
  // the eight signs refused below leaves 86 characters, so passing 100 also needs characters
  // beyond ASCII.
  EXPECT_GT(mapped, 100);
  // 40h is a square, not an at sign; 5Eh-60h and 7Bh-7Eh are blank; no capital accents.
  for (char32_t c : {U'@', U'^', U'_', U'`', U'{', U'|', U'}', U'~', U'É', U'À', U'\t'}) {
    EXPECT_FALSE(font_code(c)) << static_cast<unsigned>(c);
  }
}

TEST(TextEncoder, MarkupBecomesControlCodesAndColour15NeverEndsAMessage) {
  // A position is 1Fh, then 40h + row, then 41h + column: row 18 gives 52h and column 10 gives
  // 4Bh. The 0Dh stands between the two source lines, and 7Fh ends the message.
  EXPECT_EQ(encode_message({{1, "{at 18 10}Hi"}, {2, "{colour 12}ok"}}, "t.txt", "a"),
            (Bytes{0x1F, 0x52, 0x4B, 'H', 'i', 0x0D, 0x1B, 0x44, 'o', 'k', 0x7F}));
  // Colour 15 is written as "G" (47h), never as 7Fh, which the index would take for an end.
  EXPECT_EQ(encode_message({{1, "{colour 15}{at 24 39}"}}, "t.txt", "a"), (Bytes{0x1B, 0x47, 0x1F, 0x58, 0x68, 0x7F}));
  EXPECT_EQ(encode_message({}, "t.txt", "empty"), (Bytes{0x7F}));
  // Outside the text window a line may reach the screen's last column; a line
  // end starts again at the position's column.
  EXPECT_EQ(encode_message({{1, "{at 2 38}ab"}, {2, "cd"}}, "t.txt", "a").size(), 9u);
  // Row 18 lies in the text window, so "ab" on columns 37 and 38 just fits. The nine bytes are 3
  // for the position, 2 letters, the line end, 2 letters and the end code.
  EXPECT_EQ(encode_message({{1, "{at 18 37}ab"}, {2, "cd"}}, "t.txt", "a").size(), 9u);
}

TEST(TextEncoder, MistakesNameTheFileLineTextAndWhat) {
  const struct {
    std::string line;
    std::string says;
  } cases[] = {
      {"Écoutez", "the font has no character 'É' (U+00C9); it has no capital accented letters"},
      {"un @", "the font has no character '@' (U+0040)"},
      {"{colour 4}rouge", "text colour 4 cannot be shown"},
      {"{at 25 0}", "lies outside the screen"},
      {"{at 18}", "{at ROW COLUMN} takes two numbers"},
      {"{at 1 x}", "malformed markup"},
      {"{gras}", "unknown markup {gras}"},
      {"{at 18 10", "not closed"},
      {"fin}", "} without an opening {"},
      {"\xC3", "not valid UTF-8"},
      {"{at 18 30}0123456789", "the line reaches column 39 of row 18; the text window ends at column 38"},
      {"{at 2 38}abc", "the line reaches column 40 of row 2"},
  };
  // The bad line is second in the list but carries number 7, so the error must take its number
  // from the TextLine and not from its place in the message. In the window case ten digits from
  // column 30 end on column 39, one too far.
  for (const auto& c : cases) {
    const std::string error = test::author_error([&] {
      encode_message({{6, "ok"}, {7, c.line}}, "chapter0/texts.txt", "hello");
    });
    EXPECT_NE(error.find("chapter0/texts.txt:7: hello: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(TextFile, TextsFollowTheirNameLinesAndMalformedLinesAreNamed) {
  test::TempFolder folder;
  test::write_text(folder / "texts.txt", "# notes\n\n@first\n\nLine one\n\nLine three\n\n\n@second\n# not text\nTwo\n");
  const auto texts = authoring::read_text_file(folder / "texts.txt");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].name, "first");
  ASSERT_EQ(texts[0].lines.size(), 3u);
  EXPECT_EQ(texts[0].lines[0].line, 5);
  EXPECT_EQ(texts[0].lines[1].text, "");
  EXPECT_EQ(texts[0].lines[2].text, "Line three");
  ASSERT_EQ(texts[1].lines.size(), 1u);
  EXPECT_EQ(texts[1].lines[0].line, 12);

  const struct {
    std::string file;
    std::string says;
  } cases[] = {
      {"\nHello\n", "texts.txt:2: malformed line: text before the first \"@name\" line"},
      {"@ok\nx\n@Bad Name\n", "texts.txt:3: malformed line: \"@Bad Name\""},
      {"@twice\n@twice\n", "texts.txt:2: twice: text named twice"},
  };
  for (const auto& c : cases) {
    test::write_text(folder / "texts.txt", c.file);
    const std::string error = test::author_error([&] { authoring::read_text_file(folder / "texts.txt"); });
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// Messages built by the encoder, loaded and printed by the engine on the EGA screen.
class TextRoundTrip : public test::TextFixture {
 protected:
  // Writes the messages one after another into a data file under a data header. No table of
  // offsets is added here: the end code of each message is what separates it from the next, and
  // its place in the list decides its number.
  void texts(const std::string& name, const std::vector<std::vector<TextLine>>& messages) {
    Bytes content;
    for (const auto& lines : messages) {
      const Bytes m = encode_message(lines, name, "t");
      content.insert(content.end(), m.begin(), m.end());
    }
    const Bytes bytes = authoring::with_data_header(content);
    file(name, {bytes.begin(), bytes.end()});
  }
};

TEST_F(TextRoundTrip, CommonAndChapterMessagesPrintWhereAndHowTheSourceSays) {
  std::vector<std::vector<TextLine>> common;
  // Each text carries its own number, so a shift in the numbering would show up as a wrong digit
  // on the screen.
  for (int n = 1; n <= 11; ++n) common.push_back({{1, "{at 2 1}common " + std::to_string(n)}});
  // A colour 15 code in message 3 must not shift the numbers of the messages after it.
  common[2] = {{1, "{colour 15}{at 3 1}trois"}};
  texts("pretext.bin", common);
  texts("texte0.bin",
        {{{1, "{at 18 10}Bonjour à l'été"}, {2, "{colour 14}« Oui » ça"}}, {{1, "{at 20 12}{colour 2}deux"}}});
  load_common_texts(e);
  load_chapter_texts(e);
  e.game.title_phase = 1;  // print without the pointer

  // The eleven common messages take numbers 1 to 11, so the chapter's first text is 12. "Bonjour "
  // fills columns 10 to 17, which puts the à on column 18; letters outside ASCII are checked cell
  // by cell with their font codes.
  show_message(e, 12);  // chapter text 1
  EXPECT_TRUE(row_shows(18, 10, "Bonjour ", 15));
  EXPECT_TRUE(cell_shows(18, 18, 0x80, 15));  // à
  EXPECT_TRUE(row_shows(18, 19, " l'", 15));
  EXPECT_TRUE(cell_shows(18, 22, 0x83, 15));  // é
  EXPECT_TRUE(row_shows(18, 23, "t", 15));
  EXPECT_TRUE(cell_shows(18, 24, 0x83, 15));
  EXPECT_TRUE(cell_shows(19, 10, 0xB3, 14));  // « after the line end, in colour 14
  EXPECT_TRUE(row_shows(19, 11, " Oui ", 14));
  EXPECT_TRUE(cell_shows(19, 16, 0xB4, 14));
  EXPECT_TRUE(row_shows(19, 17, " ", 14));
  EXPECT_TRUE(cell_shows(19, 18, 0x81, 14));  // ç
  EXPECT_TRUE(row_shows(19, 19, "a", 14));

  show_message(e, 13);
  EXPECT_TRUE(row_shows(20, 12, "deux", 2));
  show_message(e, 3);
  EXPECT_TRUE(row_shows(3, 1, "trois", 15));
  // If the colour code in message 3 had been taken for an end, the rest of that message would now
  // answer to number 4.
  show_message(e, 4);
  EXPECT_TRUE(row_shows(2, 1, "common 4", 15));
}

}  // namespace
}  // namespace vorn2
