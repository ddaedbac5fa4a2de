#include <gtest/gtest.h>

#include "authoring/author_error.h"
#include "authoring/text_encoder.h"
#include "authoring/tune_compiler.h"
#include "authoring_fixture.h"
#include "studio/extract_texts.h"
#include "studio/extract_tune.h"

namespace vorn2 {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes encoded(const std::vector<std::string>& lines) {
  std::vector<authoring::TextLine> source;
  for (const std::string& line : lines) source.push_back({0, line});
  return authoring::encode_message(source, "texts.txt", "t");
}

// Row 18, column 10, and 31 letters: they would reach column 40.
Bytes past_the_window() {
  Bytes m{0x1F, 0x52, 0x4B};
  m.insert(m.end(), 31, 'a');
  return m;
}

// Each message comes out as lines that the encoder turns back into exactly its bytes.
TEST(ExtractTexts, MessagesComeBackThroughTheEncoder) {
  const struct {
    Bytes message;
    std::vector<std::string> lines;
  } cases[] = {
      {{}, {}},
      {{0x1F, 0x52, 0x4B, 'B', 'o', 'n', 0x83, 0x0D, 'o', 'k'}, {"{at 18 10}Boné", "ok"}},
      {{0x1B, 0x43, 'x', 0x1B, 0x39}, {"{colour 11}x{byte 27 57}"}},  // index 1 has no colour number
      {{0x1B, 0x70, 'p'}, {"{byte 27 112}p"}},                        // the colour bytes from 70h on
      {{0x1B}, {"{byte 27}"}},                                        // its byte 7Fh ended it in the index
      {{0x1F, 0x59, 0x41, 'x'}, {"{byte 31 89 65}x"}},                // row 25 is off the screen
      {{0x40, 0x8F, 0x7B, 0x05, 0xE7}, {"{byte 64 143 123 5 231}"}},  // codes no character gives
      {{'#', 'a', 0x0D, '#'}, {"{byte 35}a", "{byte 35}"}},           // "#" starts a comment line
      {{0x0D, 0x0D, 'a', 0x0D}, {"{byte 13}", "a{byte 13}"}},         // blank first and last lines
      {{' ', 0x0D, ' '}, {"{byte 32}", "{byte 32}"}},
      {past_the_window(), {"{byte 31 82 75}" + std::string(31, 'a')}},  // past the text window's column 38
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines = studio::message_lines(c.message);
    EXPECT_EQ(lines, c.lines);
    Bytes expected = c.message;
    expected.push_back(0x7F);
    EXPECT_TRUE(encoded(lines) == expected);
  }
}

TEST(ExtractTexts, ByteMarkupTakesAnyByteButTheEndCode) {
  EXPECT_TRUE(encoded({"{byte 0 13 255}a"}) == (Bytes{0, 13, 255, 'a', 0x7F}));
  for (const char* bad : {"{byte 127}", "{byte 256}", "{byte}", "{byte x}"}) {
    EXPECT_FALSE(test::author_error([&] { encoded({bad}); }).empty()) << bad;
  }
}

Bytes music_file(const Bytes& tune) {
  Bytes file(5 + tune.size(), 0);
  std::copy(tune.begin(), tune.end(), file.begin() + 5);
  return file;
}

// Each tune comes out in the note language as far as the compiler writes it
// so, and compiles back to its very bytes.
TEST(ExtractTune, TunesComeBackThroughTheCompiler) {
  const struct {
    Bytes tune;
    std::string says;
  } cases[] = {
      {{0x84, 0xAA, 0x08, 0xC1, 0xC5, 0x10, 0xC8, 0xE0}, "c e g:16 ~\nloop"},
      {{0x84, 0xAA, 0x08, 0xC1, 0x88, 0xC1}, "c\noctave 2\nc\nloop"},
      {{0xC1, 0xC3}, "byte 193 byte 195\nloop"},                               // notes that rely on the tune before
      {{0xA5, 0x84, 0x08, 0xC1, 0xC3}, "byte 165 byte 132 byte 8 c d\nloop"},  // settings in another order
      {{0x85, 0xA3, 0x02, 0xC1}, "byte 133 byte 163 byte 2 c\nloop"},          // an octave no word names
      {{0x84, 0xAA, 0x08, 0xD1, 0xE5, 0xC0}, "byte 132 byte 170 byte 8 byte 209 byte 229 r\nloop"},
  };
  for (const auto& c : cases) {
    Bytes looped = c.tune;
    looped.push_back(0xFF);
    const studio::ExtractedTune t = studio::extract_tune(music_file(looped));
    EXPECT_NE(t.source.find(c.says), std::string::npos) << t.source;
    EXPECT_TRUE(authoring::compile_tune(t.source, "tune.txt") == looped) << t.source;
    EXPECT_FALSE(t.kept.stored);
  }
}

TEST(ExtractTune, WhatTheNoteLanguageCannotSayIsKeptAsStored) {
  Bytes bytes_after{0x84, 0xAA, 0x08, 0xC1, 0xFF, 0x12, 0x34};
  const studio::ExtractedTune after = studio::extract_tune(music_file(bytes_after));
  EXPECT_TRUE(after.kept.after == (Bytes{0x12, 0x34}));
  for (const Bytes& tune : {Bytes{0xFF}, Bytes{0xC1, 0xC2}, Bytes{}}) {  // nothing to play, no loop, no tune
    const studio::ExtractedTune t = studio::extract_tune(music_file(tune));
    ASSERT_TRUE(t.kept.stored);
    EXPECT_TRUE(*t.kept.stored == tune);
  }
  EXPECT_NE(test::author_error([] { authoring::compile_tune("byte 255\nloop", "tune.txt"); }).find("byte 255"),
            std::string::npos);
}

}  // namespace
}  // namespace vorn2
