/*
 * Drives the tune player through the machine's timer and checks what the speaker does.
 * music_install allocates the tune block and hooks vector 1Ch; while a tune plays, a tick whose
 * countdown runs out reads bytes until a note, rest or wait takes up time. music_start and
 * music_stop switch the player on and off, and music_remove puts the old vector back. The tests
 * cover this life cycle, the byte codes, and tunes that are empty, silent or lack a loop code.
 */
#include <gtest/gtest.h>

#include <string>

#include "music_fixture.h"
#include "platform/dos.h"

namespace vorn2 {
namespace {

using Sounds = std::vector<std::uint32_t>;
// Entries count from 0 while note codes count from 1: with octave base 0, code 0xC1 sounds entry 0
// and 0xC3 entry 2.
std::uint32_t note(int entry) { return NOTE_DIVISORS[static_cast<std::size_t>(entry)]; }

void count_tick(void* count) { ++*static_cast<int*>(count); }

TEST(MusicPlayer, InstallHooksTheTickWithTheEngineAndStartsSilent) {
  Machine m({});
  Engine e(m);
  int old_ticks = 0;
  const FarProc old{count_tick, &old_ticks};
  dos_set_vector(m, 0x1C, old);
  const std::uint16_t free_before = m.arena_next_segment;
  music_install(e);
  EXPECT_EQ(e.music.music_block, free_before);
  EXPECT_EQ(m.arena_next_segment, free_before + 0x38);
  EXPECT_EQ(e.music.music_playing, 0);
  EXPECT_EQ(e.music.music_countdown, 1);
  EXPECT_EQ(e.music.saved_tick_vector, old);
  EXPECT_EQ(m.vectors[0x1C].context, &e);
  EXPECT_NE(m.vectors[0x1C].handler, old.handler);
  // The old handler is not called on; a stopped player does nothing, nor one
  // whose music_playing is anything but 1.
  std::fill_n(conventional(m, e.music.music_block, 1), 1, std::uint8_t{0xC1});
  e.music.music_length = 1;
  e.music.music_playing = 2;
  m.advance(3 * TICK_CYCLES);
  EXPECT_EQ(old_ticks, 0);
  EXPECT_FALSE(m.speaker.sounding());
  EXPECT_EQ(e.music.music_position, 0);
}

TEST(MusicPlayer, RemoveWhilePlayingSilencesTheSpeakerAndPutsTheOldVectorBack) {
  Machine m({});
  Engine e(m);
  int old_ticks = 0;
  const FarProc old{count_tick, &old_ticks};
  dos_set_vector(m, 0x1C, old);
  music_install(e);
  std::fill_n(conventional(m, e.music.music_block, 2), 1, std::uint8_t{0xC1});
  e.music.music_length = 1;
  music_start(e);
  m.advance(TICK_CYCLES);
  ASSERT_TRUE(m.speaker.sounding());
  music_remove(e);
  EXPECT_FALSE(m.speaker.sounding());
  EXPECT_EQ(e.music.music_playing, 0);
  EXPECT_EQ(m.vectors[0x1C], old);
  EXPECT_TRUE(m.interrupts_enabled);
  // With the old vector back, this tick reaches the counting handler and not the player.
  m.advance(TICK_CYCLES);
  EXPECT_EQ(old_ticks, 1);
  EXPECT_FALSE(m.speaker.sounding());
}

TEST(MusicPlayer, NoMemoryForTheTuneRingsTheBellAndExitsWithTheDosError) {
  MachineConfig config;
  config.dos_memory_kib = 0;
  Machine m(config);
  Engine e(m);
  std::string out;
  m.standard_output = [&out](std::span<const std::uint8_t> bytes) { out.append(bytes.begin(), bytes.end()); };
  int status = -1;
  try {
    music_install(e);
  } catch (const ProgramExit& exit) {
    status = exit.status;
  }
  EXPECT_EQ(status, DOS_INSUFFICIENT_MEMORY);
  EXPECT_EQ(out, "\a");
  // The vector is still empty, so a failed allocation leaves no tick handler behind.
  EXPECT_EQ(m.vectors[0x1C], FarProc{});
}

TEST(MusicTick, C1ThenLoopSoundsEntry0AgainAtEveryTick) {
  test::MusicFixture f;
  f.tune({0xC1, 0xFF});
  music_start(f.engine);
  for (int i = 0; i < 4; ++i) {
    // Silencing the speaker first proves that the tick sounds the note anew; a note merely left on
    // would read as 0 below.
    speaker_off(f.engine);
    f.tick();
    EXPECT_EQ(f.sound(), 7902u) << "tick " << i;
    // The first tick reads 0xC1 and moves to 1. Each later tick finds 0xFF there, goes back to 0
    // and reads 0xC1 at once, so it ends at 1 again.
    EXPECT_EQ(f.engine.music.music_position, 1);
    EXPECT_EQ(f.engine.music.music_countdown, 40);
  }
}

TEST(MusicTick, ANoteLastsOneTickAndTheProductOver40RoundedUp) {
  struct Case {
    std::uint8_t duration, tempo;
    // The length is 1 plus duration times tempo over 40, rounded up: 41 x 1 gives 1 + 2 = 3, and
    // 127 x 31 = 3937 gives 1 + 99 = 100. A zero in either factor leaves one tick.
    int ticks;
  } cases[] = {{0, 0, 1}, {0, 31, 1}, {127, 0, 1}, {1, 1, 2}, {40, 1, 2}, {41, 1, 3}, {20, 4, 3}, {127, 31, 100}};
  for (const Case& c : cases) {
    test::MusicFixture f;
    // Settings take no time: the note after them sounds in the same tick.
    f.tune({c.duration, static_cast<std::uint8_t>(0xA0 | c.tempo), 0xC1, 0xC2, 0xFF});
    music_start(f.engine);
    Sounds expected(static_cast<std::size_t>(c.ticks), note(0));
    // One tick more must already sound the second note, so a note that lasts too long fails as
    // well.
    expected.push_back(note(1));
    EXPECT_EQ(f.sounds(c.ticks + 1), expected) << int{c.duration} << " x " << int{c.tempo};
  }
}

TEST(MusicTick, OctaveCodesSetTheBaseOfNote1) {
  for (int code = 0x80; code <= 0x9F; ++code) {
    test::MusicFixture f;
    // From the highest octave, so that a code keeping the old base shows.
    f.tune({0x81, static_cast<std::uint8_t>(code), 0xC3, 0xFF});
    music_start(f.engine);
    f.tick();
    const int index = code & 0x1F;
    // Indexes 0 to 8 come from the table; 9 to 31 give base 0.
    const int base = index < 9 ? OCTAVE_BASES[static_cast<std::size_t>(index)] : 0;
    EXPECT_EQ(f.engine.music.music_octave_base, base) << std::hex << code;
    EXPECT_EQ(f.sound(), note(base + 2)) << std::hex << code;
  }
}

TEST(MusicTick, TheHighestNoteIsEntry62) {
  test::MusicFixture f;
  // The low four bits of 0xCF are note 15, which lies 14 entries above the base, so code 0x81
  // stands for base 48.
  f.tune({0x81, 0xCF, 0xFF});
  music_start(f.engine);
  f.tick();
  EXPECT_EQ(f.sound(), 220u);
}

TEST(MusicTick, Bit4OfANoteByteIsNotLookedAt) {
  test::MusicFixture f;
  f.tune({0xD5, 0xC5, 0xFF});
  music_start(f.engine);
  EXPECT_EQ(f.sounds(2), (Sounds{note(4), note(4)}));
}

TEST(MusicTick, NoteZeroRestsForTheNotesLength) {
  test::MusicFixture f;
  f.tune({0x01, 0xA1, 0xC1, 0xC0, 0xC2, 0xD0, 0xC3, 0xFF});  // every item lasts two ticks
  music_start(f.engine);
  EXPECT_EQ(f.sounds(10), (Sounds{note(0), note(0), 0, 0, note(1), note(1), 0, 0, note(2), note(2)}));
}

TEST(MusicTick, WaitCodesHoldSoundOrSilenceForOneTick) {
  for (int code = 0xE0; code <= 0xFE; ++code) {
    test::MusicFixture f;
    const auto wait = static_cast<std::uint8_t>(code);
    f.tune({0xC1, wait, 0xC2, 0xC0, wait, 0xC3, 0xFF});
    music_start(f.engine);
    // No duration is set, so a note or rest lasts one tick and the wait after it adds one: two
    // ticks of note(0), one of note(1), two of silence.
    EXPECT_EQ(f.sounds(6), (Sounds{note(0), note(0), note(1), 0, 0, note(2)})) << std::hex << code;
  }
}

TEST(MusicPlayer, StopThenStartPlaysTheTuneFromItsFirstByte) {
  test::MusicFixture f;
  f.tune({0xC1, 0xC2, 0xC3, 0xFF});
  music_start(f.engine);
  EXPECT_EQ(f.sounds(2), (Sounds{note(0), note(1)}));
  music_stop(f.engine);
  EXPECT_EQ(f.sound(), 0u);
  EXPECT_EQ(f.engine.music.music_playing, 0);
  EXPECT_EQ(f.engine.music.music_position, 0);
  EXPECT_EQ(f.engine.music.music_countdown, 1);
  EXPECT_EQ(f.sounds(2), (Sounds{0, 0}));
  music_start(f.engine);
  EXPECT_EQ(f.sounds(2), (Sounds{note(0), note(1)}));
}

TEST(MusicGuards, ATuneWithNeitherNoteNorWaitStopsThePlayer) {
  // Nothing in these tunes takes up time, so going back to the start would repeat for ever within
  // one tick; the player stops instead. The last two have no loop code and end by their length
  // alone.
  const std::vector<std::uint8_t> tunes[] = {{0xFF}, {0xA3, 0x10, 0x84, 0xFF}, {}, {0x05}};
  for (const auto& tune : tunes) {
    test::MusicFixture f;
    f.tune(tune);
    music_start(f.engine);
    f.tick();
    EXPECT_EQ(f.engine.music.music_playing, 0) << tune.size() << " bytes";
    EXPECT_EQ(f.sound(), 0u);
    EXPECT_EQ(f.engine.music.music_position, 0);
  }
}

TEST(MusicGuards, PastTheBytesLoadedTheTuneStartsAgain) {
  test::MusicFixture f;
  // 0xC7 would sound entry 6, so a read past music_length would show in the result.
  std::fill_n(f.block(), TUNE_MAX_BYTES, std::uint8_t{0xC7});  // an earlier tune's bytes
  f.tune({0xC1, 0xC2});
  music_start(f.engine);
  EXPECT_EQ(f.sounds(5), (Sounds{note(0), note(1), note(0), note(1), note(0)}));
}

TEST(MusicTick, SoundChangesOnTheTickBoundary) {
  test::MusicFixture f;
  f.tune({0xC1, 0xC2, 0xFF});
  music_start(f.engine);
  f.sounds(3);
  f.machine.advance(100);
  // Three ticks give three events: the loop code before the third note costs no tick.
  ASSERT_EQ(f.events.size(), 3u);
  for (std::size_t i = 0; i < f.events.size(); ++i) {
    EXPECT_EQ(f.events[i].time, (i + 1) * TICK_CYCLES);
    EXPECT_TRUE(f.events[i].on);
  }
}

}  // namespace
}  // namespace vorn2
