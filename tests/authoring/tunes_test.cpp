#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/tune_compiler.h"
#include "authoring_fixture.h"
#include "music/music_fixture.h"

namespace vorn2 {
namespace {

using Sounds = std::vector<std::uint32_t>;

std::uint32_t entry(int n) { return NOTE_DIVISORS[static_cast<std::size_t>(n)]; }

// `sound` held for `ticks` ticks.
Sounds held(std::uint32_t sound, int ticks) { return Sounds(static_cast<std::size_t>(ticks), sound); }

Sounds operator+(Sounds a, const Sounds& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// What the music player sounds at each of `ticks` ticks of the compiled tune,
// started with settings that an earlier tune left behind.
Sounds played(const std::string& source, int ticks) {
  test::MusicFixture f;
  f.tune(authoring::compile_tune(source, "tune.txt"));
  f.engine.music.music_duration = 99;
  f.engine.music.music_tempo = 17;
  f.engine.music.music_octave_base = 36;
  music_start(f.engine);
  return f.sounds(ticks);
}

TEST(TuneCompiler, NotesRestsAndHoldsPlayAsWrittenAndLoop) {
  // Duration x tempo 0: each note one tick; the settings at the start take no time.
  EXPECT_EQ(played("tempo 0\nduration 0\noctave 1\nc d r ~ loop", 10),
            (Sounds{entry(0), entry(2), 0, 0, entry(0), entry(2), 0, 0, entry(0), entry(2)}));
}

TEST(TuneCompiler, DurationsTemposAndOctavesGiveTheNotesTheirLengthAndPitch) {
  // 20 x 4 = 80: 1 + 80/40 = 3 ticks; 30 x 4 = 120: 4 ticks. Octave 3 starts at entry 24.
  EXPECT_EQ(played("tempo 4 octave 3\ne:20 g:30 # a comment\nloop", 14),
            held(entry(28), 3) + held(entry(31), 4) + held(entry(28), 3) + held(entry(31), 4));
  // Octaves 1 to 5 start at entries 0, 12, 24, 36 and 48; ' is the octave above; # and b a semitone.
  EXPECT_EQ(played("tempo 0 octave 2 c octave 4 c# db octave 5 d' b c' loop", 6),
            (Sounds{entry(12), entry(37), entry(37), entry(62), entry(59), entry(60)}));
  // A hold keeps the note sounding one more tick; 41 x 1 = 41 rounds up to 2 ticks, so 3 in all.
  EXPECT_EQ(played("tempo 1 duration 41 a ~ r:0 loop", 5), held(entry(33), 4) + Sounds{0});
}

TEST(TuneCompiler, MistakesNameTheLineAndItem) {
  const struct {
    std::string source;
    std::string says;
  } cases[] = {
      {"c\nh\nloop", "tune.txt:2: h: unknown item"},
      {"tempo 32 c loop", "tune.txt:1: tempo 32: 32 is outside 0-31"},
      {"octave 0 c loop", "tune.txt:1: octave 0: 0 is outside 1-5"},
      {"c:200 loop", "tune.txt:1: c:200: 200 is outside 0-127"},
      {"tempo", "tune.txt:1: tempo: \"tempo\" needs a number"},
      {"e'", "tune.txt:1: e': note \"e'\" lies outside the octave"},
      {"cb", "tune.txt:1: cb: note \"cb\" lies outside the octave"},
      {"c d", "tune.txt: the tune must end with \"loop\""},
      {"c loop\nd", "tune.txt:2: d: nothing may follow \"loop\""},
      {"tempo 3 loop", "tune.txt: the tune has no note, rest or hold"},
  };
  for (const auto& c : cases) {
    const std::string error = test::author_error([&] { authoring::compile_tune(c.source, "tune.txt"); });
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string long_tune;
  for (int i = 0; i < 400; ++i) long_tune += "c d ";
  const std::string error = test::author_error([&] { authoring::compile_tune(long_tune + "loop", "tune.txt"); });
  EXPECT_NE(error.find("the tune takes 804 bytes; the limit is 800"), std::string::npos) << error;
}

}  // namespace
}  // namespace vorn2
