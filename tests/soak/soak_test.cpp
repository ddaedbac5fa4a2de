// Random key, joystick and mouse streams played into the demo game and the
// example game on every adapter, with the invariants checked at every wait.
//
// The test command plays a short stream. VORN2_SOAK_ACTIONS sets the actions
// played into each game on each adapter (each stream is played twice), and
// VORN2_SOAK_SEED another seed, for long runs:
//   VORN2_SOAK_ACTIONS=200000 build/asan/bin/vorn2_tests --gtest_filter='Soak*'
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "authoring/game_builder.h"
#include "frontend/common/host_options.h"
#include "game/state_json.h"
#include "soak/soak_host.h"
#include "startup/program.h"
#include "support/program_status.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace vorn2 {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t SHORT_RUN_ACTIONS = 1500;

std::uint64_t from_environment(const char* name, std::uint64_t otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 10) : otherwise;
}

// What one play of a stream leaves: the figures, the dumps of state and
// display memory at the end of each run of the program, and what broke.
struct SoakPlay {
  std::string failure;
  std::uint64_t actions = 0, choices = 0, waits = 0, probes = 0, runs = 0, trajectory = 0;
  std::vector<std::string> end_dumps;
};

std::string end_dump(const Engine& e) {
  const std::vector<std::uint8_t> vram = e.machine.video->vram();
  return state_json(e) + std::to_string(std::hash<std::string>{}(std::string(vram.begin(), vram.end())));
}

// Plays the stream of `seed` into the game, starting the program again each
// time it ends (a confirmed quit, the end of the game) until the stream is used up.
SoakPlay play(const fs::path& data, char letter, std::uint64_t seed, std::uint64_t actions) {
  test::TempFolder saves;
  MachineConfig config;
  config.game_folder = data;
  config.save_folder = saves.path();
  config.video_card = video_card_for_letter(letter);
  config.game_port = true;
  const Machine shown(config);
  const RgbImage picture = shown.video->render();
  test::SoakHost host(test::RandomPlayer(seed, picture.width, picture.height, shown.video->program_picture(picture)),
                      actions, saves.path());
  SoakPlay result;
  const std::vector<std::string> args{std::string(1, letter), LAUNCHER_MARKER};
  while (!host.done() && host.failure().empty()) {
    const std::uint64_t actions_before = host.actions();
    Machine machine(config);
    machine.standard_output = [](std::span<const std::uint8_t>) {};
    Engine engine(machine);
    host.attach(machine, engine);
    const int status = test::program_status(engine, args);
    ++result.runs;
    result.end_dumps.push_back(end_dump(engine));
    if (!host.failure().empty()) break;
    if (!host.done() && status != 0 && status != 0x1B) {
      result.failure = "the program ended with status " + std::to_string(status);
      break;
    }
    if (!host.done() && host.actions() == actions_before) {
      result.failure = "the program ended before taking any input";
      break;
    }
  }
  if (result.failure.empty()) result.failure = host.failure();
  result.actions = host.actions();
  result.choices = host.choices();
  result.waits = host.waits();
  result.probes = host.probes();
  result.trajectory = host.trajectory();
  return result;
}

struct SoakCase {
  const char* game;
  char letter;
  friend void PrintTo(const SoakCase& c, std::ostream* out) { *out << c.game << " on " << c.letter; }
};

fs::path built_game(const std::string& game, const test::TempFolder& into) {
  const fs::path sources = fs::path(VORN2_SOURCE_DIR) / (game == "demo" ? "games/demo" : "docs/example");
  authoring::write_game(authoring::build_game(sources, {}), into.path());
  return into.path();
}

class Soak : public ::testing::TestWithParam<SoakCase> {};

TEST_P(Soak, RandomStreamsKeepTheInvariantsAndPlayTheSameTwice) {
  const SoakCase c = GetParam();
  test::TempFolder folder;
  const fs::path data = built_game(c.game, folder);
  const std::uint64_t actions = from_environment("VORN2_SOAK_ACTIONS", SHORT_RUN_ACTIONS);
  const std::uint64_t seed = from_environment("VORN2_SOAK_SEED", 1) * 131 + static_cast<std::uint64_t>(c.letter) +
                             (std::string(c.game) == "demo" ? 0 : 1000);
  const SoakPlay first = play(data, c.letter, seed, actions);
  ASSERT_EQ(first.failure, "") << "seed " << seed;
  EXPECT_EQ(first.actions, actions);
  EXPECT_GT(first.probes, 0u);  // saves and restores happened
  EXPECT_GT(first.choices, 0u);
  const SoakPlay second = play(data, c.letter, seed, actions);
  ASSERT_EQ(second.failure, "") << "seed " << seed;
  EXPECT_EQ(second.trajectory, first.trajectory);
  EXPECT_EQ(second.runs, first.runs);
  EXPECT_EQ(second.end_dumps, first.end_dumps);
  std::printf("soak %s %c: %llu actions, %llu waits, %llu choices, %llu save probes, %llu runs (twice)\n", c.game,
              c.letter, static_cast<unsigned long long>(first.actions), static_cast<unsigned long long>(first.waits),
              static_cast<unsigned long long>(first.choices), static_cast<unsigned long long>(first.probes),
              static_cast<unsigned long long>(first.runs));
}

INSTANTIATE_TEST_SUITE_P(GamesAndAdapters, Soak,
                         ::testing::Values(SoakCase{"demo", 'E'}, SoakCase{"demo", 'C'}, SoakCase{"demo", 'A'},
                                           SoakCase{"demo", 'T'}, SoakCase{"demo", 'H'}, SoakCase{"example", 'E'},
                                           SoakCase{"example", 'C'}, SoakCase{"example", 'A'}, SoakCase{"example", 'T'},
                                           SoakCase{"example", 'H'}),
                         [](const ::testing::TestParamInfo<SoakCase>& param) {
                           return std::string(param.param.game) + "_" + param.param.letter;
                         });

}  // namespace
}  // namespace vorn2
