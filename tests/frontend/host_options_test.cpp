/*
 * Checks that command line words become HostOptions and that play_arguments turns options back
 * into words with the same meaning. The last test covers the letter that selects a video card.
 */
#include "frontend/common/host_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vorn2 {
namespace {

// No value from read_host_options means the arguments were accepted; a number, such as the 2 for
// an unknown phosphor, means they were not.
HostOptions read(const std::vector<std::string>& args) {
  HostOptions options;
  EXPECT_EQ(read_host_options(args, options), std::nullopt);
  return options;
}

TEST(HostOptions, PhosphorIsAmberUnlessThePlayerChoosesAnother) {
  EXPECT_EQ(read({}).machine.phosphor, Phosphor::Amber);
  EXPECT_EQ(read({"--phosphor", "green"}).machine.phosphor, Phosphor::Green);
  EXPECT_EQ(read({"--phosphor", "WHITE"}).machine.phosphor, Phosphor::White);
  EXPECT_EQ(read({"--phosphor", "amber"}).machine.phosphor, Phosphor::Amber);
  HostOptions options;
  EXPECT_EQ(read_host_options({"--phosphor", "blue"}, options), 2);
}

// The launcher passes on what it read in the words vorn2 reads back.
TEST(HostOptions, ThePlayArgumentsReadBackAsTheSameOptions) {
  const HostOptions defaults;
  // Options left at their defaults add no words at all.
  EXPECT_TRUE(play_arguments(defaults).empty());
  const HostOptions chosen =
      read({"--scale", "2", "--fullscreen", "--mute", "--volume", "40", "--no-pause-when-minimised", "--phosphor",
            "green", "--game-port", "--dos-memory", "100", "--heap", "2000"});
  // The same reader takes the words back, so an option that play_arguments dropped would return at
  // its default.
  const HostOptions again = read(play_arguments(chosen));
  EXPECT_EQ(again.scale, 2);
  EXPECT_TRUE(again.fullscreen);
  EXPECT_TRUE(again.mute);
  EXPECT_EQ(again.volume, 40);
  EXPECT_FALSE(again.pause_when_minimised);
  EXPECT_EQ(again.machine.phosphor, Phosphor::Green);
  EXPECT_TRUE(again.machine.game_port);
  EXPECT_EQ(again.machine.dos_memory_kib, 100u);
  EXPECT_EQ(again.machine.heap_bytes, 2000u);
  // Fitting the window is stored as scale 0, not as a separate flag.
  EXPECT_EQ(read({"--scale", "fit"}).scale, 0);
}

TEST(HostOptions, TheDisplayLetterFitsItsCard) {
  const struct {
    char letter;
    VideoCard card;
  } cases[] = {{'E', VideoCard::Ega},      {'C', VideoCard::Cga}, {'A', VideoCard::Pc1512}, {'T', VideoCard::Tandy},
               {'H', VideoCard::Hercules}, {'h', VideoCard::Ega}, {'X', VideoCard::Ega},    {'\0', VideoCard::Ega}};
  for (const auto& c : cases) EXPECT_EQ(video_card_for_letter(c.letter), c.card) << int{c.letter};
}

}  // namespace
}  // namespace vorn2
