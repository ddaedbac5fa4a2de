#include "frontend/common/host_options.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorn2 {
namespace {

TEST(HostOptions, PhosphorIsAmberUnlessThePlayerChoosesAnother) {
  EXPECT_EQ(parse_host_options({}).machine.phosphor, Phosphor::Amber);
  EXPECT_EQ(parse_host_options({"--phosphor", "green"}).machine.phosphor, Phosphor::Green);
  EXPECT_EQ(parse_host_options({"--phosphor", "WHITE"}).machine.phosphor, Phosphor::White);
  EXPECT_EQ(parse_host_options({"--phosphor", "amber"}).machine.phosphor, Phosphor::Amber);
  EXPECT_THROW(parse_host_options({"--phosphor", "blue"}), std::invalid_argument);
}

TEST(HostOptions, TheDisplayLetterFitsItsCard) {
  const struct {
    char letter;
    VideoCard card;
  } cases[] = {{'E', VideoCard::Ega}, {'C', VideoCard::Cga},      {'A', VideoCard::Pc1512},
               {'T', VideoCard::Tandy}, {'H', VideoCard::Hercules}, {'h', VideoCard::Ega},
               {'X', VideoCard::Ega}, {'\0', VideoCard::Ega}};
  for (const auto& c : cases) EXPECT_EQ(video_card_for_letter(c.letter), c.card) << int{c.letter};
}

}  // namespace
}  // namespace vorn2
