#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "audio_analysis.h"
#include "music/music_player.h"
#include "platform/clock.h"
#include "support/headless_run.h"
#include "support/test_game.h"

namespace vorn2 {
namespace {

TEST(GameAudio, AWholeRunRecordsTheTuneOfChapter0) {
  test::TestGame game;
  game.build();
  // Past the title and message 8: chapter 0 is loaded and its tune plays.
  const auto run = test::run_headless(game.data(), game.saves(), "key Enter\nkey Space\naudio tune.wav\nwait 4\n");
  EXPECT_EQ(run.status, 0);
  const test::Wav w = test::read_wav(run.file("tune.wav"));
  EXPECT_EQ(w.sample_rate, 48000u);
  EXPECT_EQ(w.data_size, w.file_size - 44);
  EXPECT_NEAR(static_cast<double>(w.samples.size()) / 48000, 4.0, 0.01);

  // Every period of the wave (between rising zero crossings) is the period of
  // one of the player's notes, but for the few where one note meets the next.
  std::vector<double> crossings;
  for (std::size_t n = 1; n < w.samples.size(); ++n) {
    if (w.samples[n - 1] < 0 && w.samples[n] >= 0) {
      crossings.push_back(static_cast<double>(n - 1) + w.samples[n - 1] / double(w.samples[n - 1] - w.samples[n]));
    }
  }
  int matching = 0;
  std::set<int> notes;
  for (std::size_t k = 1; k < crossings.size(); ++k) {
    const double period = crossings[k] - crossings[k - 1];
    for (int entry = 0; entry <= 62; ++entry) {
      if (std::abs(period - NOTE_DIVISORS[static_cast<std::size_t>(entry)] * 48000.0 / PIT_HZ) < 0.5) {
        ++matching;
        notes.insert(entry);
        break;
      }
    }
  }
  ASSERT_GT(crossings.size(), 1000u);
  EXPECT_GT(matching, 0.97 * static_cast<double>(crossings.size() - 1));
  EXPECT_GE(notes.size(), 4u);
}

}  // namespace
}  // namespace vorn2
