/*
 * Starts the program in this process with scripted keys and checks how start-up ends or goes on:
 * exit status, printed bytes, memory taken and changes to display memory. Runs go through
 * watched_run, whose script leaves named state dumps; writes_at_dump holds the write count at each
 * dump in order, so equal neighbours mean that nothing was drawn between them. Tests that leave
 * the game data alone share one built game, while those that remove or rewrite a data file build
 * their own, which keeps the shared one usable in whatever order the tests run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/script.h"
#include "e2e/seven_chapter_game.h"
#include "e2e/state_checks.h"
#include "e2e/watched_run.h"
#include "startup/program.h"
#include "support/temp_folder.h"
#include "text/error_log.h"

namespace vorn2 {
namespace {

using namespace test;

class StartUp : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Built once for the suite because the tests using it only read its data; TearDownTestSuite
    // frees it.
    game_ = new TestGame;
    write_seven_chapter_game(*game_);
    game_->build();
  }
  static void TearDownTestSuite() { delete game_; }

  static TestGame* game_;
};

TestGame* StartUp::game_ = nullptr;

TEST_F(StartUp, TheTitleWaitsForSpaceOrEnterAndTheGameStartsWithThePointerHome) {
  for (const char* key : {"Enter", "Space"}) {
    Script s;
    // Dumps are numbered in script order, title 0, still 1, after_title 2 and chapter0 3, and the
    // indexes into writes_at_dump below rely on that.
    s.state("title.json").key("x").key("Esc").key("Right").key("a").key("Tab").state("still.json");
    s.key(key).state("after_title.json").key("Esc").state("chapter0.json");
    const auto run = watched_run(*game_, s.text());
    EXPECT_EQ(run->status, 0) << key;
    ASSERT_EQ(run->writes_at_dump.size(), 4u) << key;
    const auto still = run->state("still.json");
    EXPECT_EQ(still["title_phase"], 1) << key;
    EXPECT_EQ(still["pointer_shown"], 0) << key;
    EXPECT_EQ(run->writes_at_dump[1], run->writes_at_dump[0]) << key << ": the other keys draw nothing";
    const auto after = run->state("after_title.json");
    EXPECT_EQ(after["title_phase"], 1) << key << ": message 8 waits for a key";
    EXPECT_GT(run->writes_at_dump[2], run->writes_at_dump[1]) << key;
    // Any key ends message 8; Esc there is not the quit command.
    const auto chapter0 = run->state("chapter0.json");
    EXPECT_EQ(chapter0["title_phase"], 0) << key;
    EXPECT_EQ(chapter0["chapter"], 0) << key;
    EXPECT_EQ(chapter0["pointer_row"], 1) << key;
    EXPECT_EQ(chapter0["pointer_column"], 1) << key;
    EXPECT_EQ(chapter0["pointer_shown"], 1) << key;
    EXPECT_EQ(chapter0["music_playing"], 1) << key;
    EXPECT_EQ(set_flags(chapter0), std::vector<int>{}) << key;
  }
}

TEST_F(StartUp, AWrongLetterOrMarkerEndsAtOnceWithNothingPrintedAllocatedOrDrawn) {
  // The first three cases spoil the letter beside a good marker; then come no arguments at all, a
  // good letter without a marker, and good letters with a marker that must not pass, down to a
  // single character.
  const std::vector<std::vector<std::string>> cases = {
      {"e", LAUNCHER_MARKER},
      {"X", LAUNCHER_MARKER},
      {"", LAUNCHER_MARKER},
      {},
      {"E"},
      {"E", "XX"},
      {"E", "V"},
      {"T", "v2"},
      {"H", "2V"},
  };
  for (const auto& args : cases) {
    const std::string shown = args.empty() ? "(none)" : args[0] + " " + (args.size() > 1 ? args[1] : "(none)");
    const auto run = watched_run(*game_, "", {.args = args});
    EXPECT_EQ(run->status, EARLY_END_STATUS) << shown;
    EXPECT_EQ(run->out, "") << shown;
    // fresh_arena was noted before the engine was built, so equality means that start-up holds no
    // DOS memory of its own.
    EXPECT_EQ(run->machine->arena_next_segment, run->fresh_arena) << shown;
    EXPECT_EQ(run->machine->heap_used, 0u) << shown;
    EXPECT_FALSE(run->screen->ega().graphics_mode()) << shown;
    const auto vram = run->screen->vram();
    EXPECT_TRUE(std::all_of(vram.begin(), vram.end(), [](std::uint8_t b) { return b == 0; })) << shown;
  }
}

TEST_F(StartUp, OnlyTheFirstCharacterOfTheLetterAndTheFirstTwoOfTheMarkerCount) {
  const auto run =
      watched_run(*game_, "state title.json\n", {.args = {"EGA", std::string(LAUNCHER_MARKER) + "-anything"}});
  // The script holds no key: the title is dumped while it waits, and running out of script there
  // ends with status 0.
  EXPECT_EQ(run->status, 0);
  EXPECT_EQ(run->state("title.json")["title_phase"], 1);
}

// Before the story tables start-up takes 33000 + 256 + 256 + 4000 bytes of
// the heap; then Person 80, Animation 336, Zone 168 and etat 11880.
TEST_F(StartUp, AStoryTableThatDoesNotFitTheHeapIsNamedAndEndsTheProgramWith104) {
  constexpr std::uint32_t BEFORE_TABLES = 33000 + 256 + 256 + 4000;
  struct Case {
    std::uint32_t heap_bytes;
    const char* name;
  };
  // Each table is tried with nothing left for it and with one byte too few. With 37512 bytes
  // before the tables, 37591 still fails on Person, while 37592 fits Person exactly and fails on
  // Animation.
  const Case cases[] = {
      {BEFORE_TABLES, "Person"},
      {BEFORE_TABLES + 79, "Person"},
      {BEFORE_TABLES + 80, "Animation"},
      {BEFORE_TABLES + 80 + 335, "Animation"},
      {BEFORE_TABLES + 80 + 336, "Zone"},
      {BEFORE_TABLES + 80 + 336 + 167, "Zone"},
      {BEFORE_TABLES + 80 + 336 + 168, "etat"},
      {BEFORE_TABLES + 80 + 336 + 168 + 11879, "etat"},
  };
  for (const Case& c : cases) {
    const auto run = watched_run(*game_, "", {.heap_bytes = c.heap_bytes});
    EXPECT_EQ(run->status, ALLOCATION_FAILURE_STATUS) << c.heap_bytes;
    // Output is collected byte for byte with no newline translation, so both carriage returns must
    // be there.
    EXPECT_EQ(run->out, std::string(c.name) + " : errmem\r\r\n") << c.heap_bytes;
    EXPECT_FALSE(run->screen->ega().graphics_mode()) << c.heap_bytes;
  }
  // 37512 + 80 + 336 + 168 + 11880 = 49976 bytes, the smallest heap that holds the four tables,
  // one byte more than the last failing case.
  const auto enough = watched_run(*game_, "state title.json\n", {.heap_bytes = BEFORE_TABLES + 80 + 336 + 168 + 11880});
  EXPECT_EQ(enough->status, 0);
  EXPECT_EQ(enough->out, "");
  EXPECT_EQ(enough->state("title.json")["title_phase"], 1);
}

// The EGA takes 4000 + 4000 + 500 + 125 paragraphs of DOS memory at start-up,
// and the music player 56 more after the title.
TEST_F(StartUp, DosMemoryThatRunsOutEndsTheProgramWithItsMessage) {
  struct Case {
    std::uint32_t kib;
    std::string out;
    bool blocks_of_three;
  };
  const std::string memory_failure = "vorn2: erreur d'allocation memoire\r\n\a";
  // A KiB is 64 paragraphs. With 134 KiB the first three blocks take 8500 of 8576, and the 76 left
  // are too few for the 125 of the story stream.
  const Case cases[] = {
      {62, memory_failure, false},  // 3968 paragraphs: not even the screen copy
      {134, memory_failure, true},  // 8576 paragraphs: all but the story stream block
  };
  for (const Case& c : cases) {
    const auto run = watched_run(*game_, "", {.dos_memory_kib = c.kib});
    EXPECT_EQ(run->status, 8) << c.kib;
    EXPECT_EQ(run->out, c.out) << c.kib;
    EXPECT_FALSE(run->screen->ega().graphics_mode()) << c.kib << ": still in the mode the program started in";
    EXPECT_EQ(run->engine->game.text_block != 0, c.blocks_of_three) << c.kib;
    EXPECT_EQ(run->engine->game.story_stream_block, 0) << c.kib;
  }
  // 8640 paragraphs: the four blocks, but not the tune block.
  const auto music = watched_run(*game_, "key Enter\nkey Space\n", {.dos_memory_kib = 135});
  // After the four blocks, 8625 paragraphs, only 15 of the 8640 are left, short of the 56 for the
  // music. The failure comes after the title, and just the bell is printed.
  EXPECT_EQ(music->status, 8);
  EXPECT_EQ(music->out, "\a");
}

TEST_F(StartUp, AMissingColourTableFileIsAskedForUntilItIsThere) {
  TestGame game;
  write_seven_chapter_game(game);
  game.build();
  const auto kept = read_bytes(game.data() / "E");
  std::filesystem::remove(game.data() / "E");
  Script s;
  s.state("prompt.json").key("Enter").state("before_retry.json").key("Enter").state("again.json");
  s.key("Enter").state("before_second_retry.json").key("Enter").state("title.json");
  const auto run = watched_run(game, s.text(), {.at_dump = [&](std::size_t dump) {
                                 // The callback runs before the dump is recorded, while the
                                 // program waits. Dump 3 is before_second_retry, so the file is
                                 // back just before the key that starts the third try.
                                 if (dump == 3) write_bytes(game.data() / "E", kept);
                               }});
  EXPECT_EQ(run->status, 0);
  for (const char* name : {"prompt.json", "before_retry.json", "again.json", "before_second_retry.json"}) {
    EXPECT_EQ(run->state(name)["title_phase"], 1) << name;
  }
  // Each failed open shows the prompt, takes one key for it and one more before trying again.
  EXPECT_EQ(run->writes_at_dump[1], run->writes_at_dump[0]) << "the first key only ends the prompt";
  EXPECT_GT(run->writes_at_dump[2], run->writes_at_dump[1]) << "the second try fails and shows it again";
  EXPECT_GT(run->writes_at_dump[0], 0u) << "the prompt was drawn";
  EXPECT_TRUE(run->screen->ega().graphics_mode()) << "start-up went on once the file was there";
  EXPECT_FALSE(run->screen->before_title().empty()) << "the title picture was shown";
}

TEST_F(StartUp, TheColourTablesAreShiftedIntoTheHighNibbleForEveryLetterButT) {
  // The step 37 is odd, so the 64 bytes all differ and a misplaced byte shows up. The first is
  // 0x1F, which becomes 0xF0 when shifted; the second is 0x44, which becomes 0x40.
  std::vector<unsigned char> bytes(64);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(0x1F + 37 * i);
  TestGame game;
  write_seven_chapter_game(game);
  game.build();
  for (const char letter : {'E', 'C', 'A', 'H', 'T'}) {
    write_bytes(game.data() / std::string(1, letter), bytes);
    // No keys are needed, as the tables are loaded before the title waits; the engine outlives the
    // program's exit, so they can be read afterwards.
    const auto run = watched_run(game, "", {.args = {std::string(1, letter), LAUNCHER_MARKER}});
    EXPECT_EQ(run->status, 0) << letter;
    const auto& tables = run->engine->display.colour_tables;
    EXPECT_EQ(tables[0], letter == 'T' ? 0x1F : 0xF0) << letter;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const int expected = letter == 'T' ? bytes[i] : (bytes[i] << 4) & 0xFF;
      EXPECT_EQ(tables[i], expected) << letter << " byte " << i;
    }
  }
}

}  // namespace
}  // namespace vorn2
