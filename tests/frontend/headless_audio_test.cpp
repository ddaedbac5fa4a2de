#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "audio_analysis.h"
#include "core/engine.h"
#include "frontend/headless/headless_host.h"
#include "music/music_player.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr double RATE = 48000;

// The music player playing `tune` under the headless host running `script`,
// until the script ends or, given `end_at`, until the program ends itself
// at that time.
struct HeadlessTune {
  HeadlessTune(const test::TempFolder& folder, const std::string& script, const Bytes& tune)
      : machine({}), engine(machine), host(parse_script(script, folder / "run.script")) {
    host.attach(machine);
    music_install(engine);
    std::copy(tune.begin(), tune.end(), conventional(machine, engine.music.music_block, tune.size()));
    engine.music.music_length = static_cast<std::uint16_t>(tune.size());
    music_start(engine);
  }

  int run(std::optional<std::uint64_t> end_at = std::nullopt) {
    try {
      for (;;) {
        dos_direct_input(machine);
        if (end_at && machine.now() >= *end_at) {
          music_remove(engine);
          dos_terminate(machine, 7);
        }
      }
    } catch (const ProgramExit& exit) {
      return exit.status;
    }
  }

  Machine machine;
  Engine engine;
  HeadlessHost host;
};

// The WAV is complete: PCM, 48 kHz, mono, 16 bits, and sizes that match the file.
void expect_complete(const test::Wav& w) {
  EXPECT_EQ(w.format, 1);
  EXPECT_EQ(w.sample_rate, 48000u);
  EXPECT_EQ(w.channels, 1);
  EXPECT_EQ(w.bits, 16);
  EXPECT_EQ(w.data_size, w.file_size - 44);
  EXPECT_EQ(w.riff_size, w.file_size - 8);
  EXPECT_EQ(w.samples.size() * 2, w.data_size);
}

double seconds(const test::Wav& w) { return static_cast<double>(w.samples.size()) / RATE; }

TEST(HeadlessAudio, TheAudioCommandNamesAFileBesideTheScript) {
  const auto script = parse_script("audio tune.wav\naudio out/x.wav\n", "/games/run/test.script");
  ASSERT_EQ(script.size(), 2u);
  EXPECT_EQ(std::get<DumpCommand>(script[0].command).kind, DumpCommand::Kind::Audio);
  EXPECT_EQ(std::get<DumpCommand>(script[0].command).file, "/games/run/tune.wav");
  EXPECT_EQ(std::get<DumpCommand>(script[1].command).file, "/games/run/out/x.wav");
  try {
    parse_script("audio\n", "/games/run/test.script");
    ADD_FAILURE() << "accepted \"audio\" without a file";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("expected \"audio FILE\""), std::string::npos);
  }
}

TEST(HeadlessAudio, AHeldNoteOfEntry62HasNoComponentOutsideItsHarmonics) {
  test::TempFolder folder;
  // Duration 127, tempo 31, the highest octave, note 15: entry 62 for 100 ticks.
  HeadlessTune t(folder, "audio held.wav\nwait 2\n", {0x7F, 0xBF, 0x81, 0xCF, 0xFF});
  EXPECT_EQ(t.run(), 0);
  const test::Wav w = test::read_wav(folder / "held.wav");
  expect_complete(w);
  EXPECT_NEAR(seconds(w), 2.0, 0.01);
  const double fundamental = double{PIT_HZ} / NOTE_DIVISORS[62];
  EXPECT_LE(test::worst_non_harmonic_db(w.samples, 9600, fundamental, RATE), -60.0);
}

// Upward zero crossings, at fractional sample positions.
std::vector<double> rising_crossings(const std::vector<std::int16_t>& s) {
  std::vector<double> at;
  for (std::size_t n = 1; n < s.size(); ++n) {
    if (s[n - 1] < 0 && s[n] >= 0) at.push_back(static_cast<double>(n - 1) + s[n - 1] / double(s[n - 1] - s[n]));
  }
  return at;
}

TEST(HeadlessAudio, ANoteChangesFrequencyWithinOneTickOfTheEngine) {
  test::TempFolder folder;
  // Duration 40, tempo 1 (two ticks a note), octave base 24: entries 24, 31 and 28.
  HeadlessTune t(folder, "audio change.wav\nwait 1.5\n", {0x28, 0xA1, 0x84, 0xC1, 0xC8, 0xC5, 0xFF});
  // Note the time of every change of divisor the player makes.
  struct Log {
    FarProc player;
    Machine* machine;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> changes;
  } log{t.machine.vectors[0x1C], &t.machine, {}};
  t.machine.vectors[0x1C] = FarProc{[](void* context) {
                                      auto& l = *static_cast<Log*>(context);
                                      const std::uint32_t before = l.machine->speaker.divisor();
                                      l.player.handler(l.player.context);
                                      const std::uint32_t after = l.machine->speaker.divisor();
                                      if (after != before) l.changes.emplace_back(l.machine->now(), after);
                                    },
                                    &log};
  EXPECT_EQ(t.run(), 0);
  ASSERT_GE(log.changes.size(), 12u);
  const test::Wav w = test::read_wav(folder / "change.wav");
  const std::vector<double> crossings = rising_crossings(w.samples);
  // The recording starts at the first poll, when the script's first command runs.
  const double start = POLL_CYCLES;
  const double tick_samples = TICK_CYCLES * RATE / PIT_HZ;
  for (const auto& [time, divisor] : log.changes) {
    if (time + TICK_CYCLES > cycles_from_seconds(1.4)) break;
    const double at = (static_cast<double>(time) - start) * RATE / PIT_HZ;
    const double period = divisor * RATE / PIT_HZ;
    // The first crossing after which the wave runs at the new period.
    double heard = -1;
    for (std::size_t k = 0; k + 2 < crossings.size(); ++k) {
      if (crossings[k] >= at - 1 && std::abs(crossings[k + 1] - crossings[k] - period) < 0.5 &&
          std::abs(crossings[k + 2] - crossings[k + 1] - period) < 0.5) {
        heard = crossings[k];
        break;
      }
    }
    ASSERT_GE(heard, 0) << "divisor " << divisor << " at " << time;
    EXPECT_LT(heard - at, tick_samples) << "divisor " << divisor << " at " << time;
    // In fact within the first period of the new note.
    EXPECT_LT(heard - at, period + 1) << "divisor " << divisor << " at " << time;
  }
}

TEST(HeadlessAudio, TheRecordingIsCompletedWhenTheProgramEnds) {
  test::TempFolder folder;
  HeadlessTune t(folder, "audio end.wav\nwait 10\n", {0xC1, 0xFF});
  EXPECT_EQ(t.run(cycles_from_seconds(1.0)), 7);
  const test::Wav w = test::read_wav(folder / "end.wav");
  expect_complete(w);
  EXPECT_NEAR(seconds(w), 1.0, 0.01);
}

TEST(HeadlessAudio, AnotherAudioCommandStartsANewFileWithTheSoundGoingOn) {
  test::TempFolder folder;
  HeadlessTune t(folder, "audio a.wav\nwait 0.5\naudio b.wav\nwait 0.25\n", {0xCF, 0xFF});
  EXPECT_EQ(t.run(), 0);
  const test::Wav a = test::read_wav(folder / "a.wav");
  const test::Wav b = test::read_wav(folder / "b.wav");
  expect_complete(a);
  expect_complete(b);
  EXPECT_NEAR(seconds(a), 0.5, 0.01);
  EXPECT_NEAR(seconds(b), 0.25, 0.01);
  // b.wav sounds from its first samples: the speaker was on when it started.
  const auto loud =
      std::count_if(b.samples.begin(), b.samples.begin() + 480, [](std::int16_t v) { return std::abs(v) > 3000; });
  EXPECT_GT(loud, 300);
}

}  // namespace
}  // namespace vorn2
