#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/story_tables.h"
#include "e2e/e2e_support.h"
#include "e2e/screen_checks.h"
#include "platform/adapters/ega_adapter.h"

namespace vorn2 {
namespace {

// The game of tests/games/keys: in chapter 0 zone 3 at row 1, column 1;
// Anna met at row 3, column 20 and talked to at row 6, her first etat
// drawing a white mark on the scene and offering one choice, confirmed at
// row 8, her second ending the chapter. In chapter 1 Bert, met at row 4,
// column 25.
constexpr const char* KEY_GAME = "keys";

// A state dump without the music player's position in its tune, which moves
// with time alone.
nlohmann::json without_tune_position(nlohmann::json state) {
  for (const char* field :
       {"music_position", "music_countdown", "music_duration", "music_tempo", "music_octave_base"}) {
    state.erase(field);
  }
  return state;
}

TEST(CommandKeys, PlainLettersWithTheCodesOfCursorAndMusicKeysDoNothing) {
  test::TestGame game(KEY_GAME);
  game.build();
  const std::string letters = "HKMPGIOQ;<";
  test::Script s;
  s.start().to(10, 10).state("before.json").vram("before.vram");
  for (std::size_t i = 0; i < letters.size(); ++i) {
    s.key(std::string(1, letters[i])).state("letter_" + std::to_string(i) + ".json");
  }
  s.vram("letters.vram");
  s.key("Home").state("home.json").key("F1").state("f1.json");
  const auto run = test::run_headless(game.data(), game.saves(), s.text());
  ASSERT_EQ(run.status, 0);

  // Each letter alone: the pointer stays, the music plays on, and nothing
  // but last_key changes.
  auto before = without_tune_position(run.state("before.json"));
  before.erase("last_key");
  for (std::size_t i = 0; i < letters.size(); ++i) {
    SCOPED_TRACE(letters.substr(i, 1));
    auto after = without_tune_position(run.state("letter_" + std::to_string(i) + ".json"));
    EXPECT_EQ(after["last_key"], int{letters[i]});
    after.erase("last_key");
    EXPECT_EQ(after, before);
  }
  EXPECT_TRUE(test::EgaScreen(run.file("letters.vram")) == test::EgaScreen(run.file("before.vram")));

  // The same codes after the extended-key prefix are the keys they stand for.
  const auto home = run.state("home.json");
  EXPECT_EQ(home["pointer_row"], 9);
  EXPECT_EQ(home["pointer_column"], 9);
  EXPECT_EQ(run.state("f1.json")["music_playing"], 0);
}

// The text window (rows 18-23, columns 10-38) cleared, with only the
// chapter heading "Chapitre 1 : le port" at row 19, columns 12-31; and the
// rest of the screen as `before`.
void expect_heading_alone(const test::EgaScreen& screen, const test::EgaScreen& before) {
  EXPECT_TRUE(screen.same_outside(before, 80, 144, 232, 48));
  EXPECT_TRUE(screen.filled(80, 144, 232, 8, 0));
  EXPECT_TRUE(screen.filled(80, 152, 16, 8, 0));
  EXPECT_FALSE(screen.filled(96, 152, 160, 8, 0));
  EXPECT_TRUE(screen.filled(256, 152, 56, 8, 0));
  EXPECT_TRUE(screen.filled(80, 160, 232, 32, 0));
}

// One command reached by an extended key and by the letter with the same
// code: `script` (KEY standing for the key) runs once with each, the dumps
// must agree, and `check` looks at what the extended key did.
struct AliasCase {
  const char* extended;
  const char* letter;
  std::string script;
  std::function<void(const test::HeadlessRun&, const test::TestGame&)> check;
};

std::string with_key(std::string script, const std::string& key) {
  for (std::size_t at; (at = script.find("KEY")) != std::string::npos;) script.replace(at, 3, key);
  return script;
}

TEST(CommandKeys, ExtendedKeysWhoseScanCodeIsACommandLetterAct) {
  // Anna met, then zone 3 (previous person), both recorded.
  auto script = [](const std::string& tail) {
    test::Script s;
    s.start().choose(3, 20).choose(1, 1).state("met.json").vram("met.vram");
    return s.text() + tail;
  };
  auto heading_back = [](const test::HeadlessRun& run) {
    expect_heading_alone(test::EgaScreen(run.file("s.vram")), test::EgaScreen(run.file("met.vram")));
  };
  const std::vector<AliasCase> cases{
      {"Del", "S", script("key KEY\nstate slot.json\nkey 3\nstate done.json\nkey Space\nstate s.json\nvram s.vram\n"),
       [&](const test::HeadlessRun& run, const test::TestGame& game) {
         EXPECT_EQ(test::read_bytes(game.saves() / "vorn3").size(), 348u);
         // The prompt stays up through the slot question and the closing message.
         EXPECT_EQ(run.state("slot.json")["prompt_active"], 1);
         EXPECT_EQ(run.state("done.json")["prompt_active"], 1);
         EXPECT_EQ(run.state("s.json")["prompt_active"], 0);
         heading_back(run);  // no etat text yet: the chapter heading comes back
       }},
      {"Ins", "R", script("key KEY\nstate s.json\nwait 5\nstate done.json\n"),
       [](const test::HeadlessRun& run, const test::TestGame&) {
         EXPECT_EQ(run.state("s.json")["replay_active"], 1);
         EXPECT_EQ(run.state("s.json")["persons_met"], 0);  // back at the checkpoint
         EXPECT_EQ(run.state("done.json")["persons_met"], 1);
         EXPECT_EQ(run.state("done.json")["replay_active"], 0);
       }},
      {"F7", "A", script("key KEY\nstate s.json\n"),
       [](const test::HeadlessRun& run, const test::TestGame&) {
         // Back at the chapter's start, when nobody had been met: nobody to talk to.
         const auto after = run.state("s.json");
         EXPECT_EQ(run.state("met.json")["current_step"], 1);
         EXPECT_EQ(after["persons_met"], 0);
         EXPECT_EQ(after["story_flags"][0], 0);
         EXPECT_EQ(after["record_count"], 0);
         EXPECT_EQ(after["current_person"], 0);
         EXPECT_EQ(after["current_step"], 0);
         EXPECT_EQ(after["current_etat"], 0);
       }},
      {"F9", "C",
       script("key s\nkey 2\nkey Space\nkey a\nstate undone.json\n"
              "key KEY\nkey 2\nkey Space\nstate s.json\nvram s.vram\n"),
       [&](const test::HeadlessRun& run, const test::TestGame&) {
         // The saved game (Anna met) comes back over the undone one and becomes the checkpoint.
         const auto met = run.state("met.json");
         const auto after = run.state("s.json");
         EXPECT_EQ(run.state("undone.json")["persons_met"], 0);
         EXPECT_EQ(after["persons_met"], 1);
         EXPECT_EQ(after["persons"], met["persons"]);
         EXPECT_EQ(after["story_flags"][0], 1);
         EXPECT_EQ(after["checkpoint_flags"][0], 1);
         EXPECT_EQ(after["checkpoint_persons_met"], 1);
         EXPECT_EQ(after["current_person"], 1);
         EXPECT_EQ(after["current_step"], 1);
         EXPECT_EQ(after["record_count"], 0);
         EXPECT_EQ(after["prompt_active"], 0);
         heading_back(run);  // scene and portrait as saved, and the chapter heading
       }},
  };
  for (const AliasCase& c : cases) {
    SCOPED_TRACE(c.extended);
    test::TestGame game(KEY_GAME);
    game.build();
    const auto by_letter = test::run_headless(game.data(), game.saves(), with_key(c.script, c.letter));
    const auto saved_by_letter = test::read_bytes(game.saves() / "vorn3");
    std::filesystem::remove(game.saves() / "vorn3");
    const auto by_extended = test::run_headless(game.data(), game.saves(), with_key(c.script, c.extended));
    ASSERT_EQ(by_letter.status, 0);
    ASSERT_EQ(by_extended.status, 0);
    EXPECT_EQ(without_tune_position(by_extended.state("s.json")), without_tune_position(by_letter.state("s.json")));
    EXPECT_EQ(test::read_bytes(game.saves() / "vorn3"), saved_by_letter);
    c.check(by_extended, game);
  }
}

TEST(CommandKeys, RestoreIsIgnoredWhileAnEtatOffersItsChoices) {
  test::TestGame game(KEY_GAME);
  game.build();
  test::Script s;
  s.start().choose(3, 20).choose(6, 20).vram("choices.vram").key("c").state("c.json").vram("c.vram");
  s.choose(8, 20).state("confirmed.json");
  s.key("c").state("main_loop.json");
  const auto run = test::run_headless(game.data(), game.saves(), s.text());
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.state("c.json")["prompt_active"], 0);
  EXPECT_TRUE(test::EgaScreen(run.file("c.vram")) == test::EgaScreen(run.file("choices.vram")));
  // The choice loop went on: the confirmed outcome ended the chapter.
  EXPECT_EQ(run.state("confirmed.json")["chapter"], 1);
  // In the main loop the same key asks for the slot.
  EXPECT_EQ(run.state("main_loop.json")["prompt_active"], 1);
}

// The button is held long enough for one or two joystick reads; a second
// choice at the same cell finds zone 7 dead and is taken back.
TEST(CommandKeys, AJoystickButtonChoosesLikeSpace) {
  test::TestGame game(KEY_GAME);
  game.build();
  test::Script s;
  s.start().to(3, 20).line("joy 0 0 1").wait("4ms").line("joy 0 0 0").state("chosen.json");
  const auto run = test::run_headless(game.data(), game.saves(), s.text());
  ASSERT_EQ(run.status, 0);
  const auto chosen = run.state("chosen.json");
  EXPECT_EQ(chosen["persons_met"], 1);
  EXPECT_EQ(chosen["current_person"], 1);
  EXPECT_EQ(chosen["input_record"], nlohmann::json::parse("[3, 20]"));
}

TEST(CommandKeys, QuitConfirmedWithOEndsTheProgramWithStatus1B) {
  for (const char* answer : {"o", "O"}) {
    SCOPED_TRACE(answer);
    test::TestGame game(KEY_GAME);
    game.build();
    test::Script s;
    s.start().choose(3, 20).key("Esc").state("prompt.json").key(answer).state("never.json");
    const auto run = test::run_headless(game.data(), game.saves(), s.text());
    EXPECT_EQ(run.status, 0x1B);
    const auto prompt = run.state("prompt.json");
    EXPECT_EQ(prompt["music_playing"], 1);
    EXPECT_EQ(prompt["pointer_shown"], 0);
    EXPECT_FALSE(std::filesystem::exists(run.file("never.json")));
    EXPECT_EQ(run.engine->music.music_playing, 0);
    EXPECT_FALSE(run.machine->speaker.sounding());
    EXPECT_EQ(run.machine->vectors[0x1C], FarProc{});
    EXPECT_FALSE(dynamic_cast<const EgaAdapter&>(*run.machine->video).graphics_mode());
    for (char slot = '0'; slot <= '9'; ++slot) {
      EXPECT_FALSE(std::filesystem::exists(game.saves() / (std::string("vorn") + slot)));  // nothing saved
    }
  }
}

TEST(CommandKeys, QuitRefusedRedrawsTheSceneAndForgetsTheShownPicture) {
  test::TestGame game(KEY_GAME);
  game.build();
  test::Script s;
  s.start().choose(3, 20).choose(6, 20).to(8, 20).state("marked.json").vram("marked.vram");
  s.key("Esc").vram("prompt.vram").key("Enter").state("refused.json").vram("refused.vram");
  s.key("Enter").state("confirmed.json");
  const auto run = test::run_headless(game.data(), game.saves(), s.text());
  ASSERT_EQ(run.status, 0);
  const test::EgaScreen marked(run.file("marked.vram"));
  const test::EgaScreen refused(run.file("refused.vram"));
  EXPECT_EQ(run.state("marked.json")["shown_picture"], 2);
  EXPECT_TRUE(marked.filled(200, 64, 16, 16, 15));
  EXPECT_TRUE(marked.filled(88, 0, 136, 8, 0));
  EXPECT_EQ(test::text_mismatch(test::read_bytes(run.file("prompt.vram")), 0, 11, " Confirmez par O ", 14), "");

  const auto after = run.state("refused.json");
  EXPECT_EQ(after["shown_picture"], 255);
  EXPECT_EQ(after["pointer_shown"], 1);
  EXPECT_TRUE(refused.filled(88, 0, 136, 8, 0));
  EXPECT_TRUE(refused.filled(200, 64, 16, 16, 0));
  EXPECT_TRUE(refused.filled(8, 144, 32, 40, 9));  // the panel is left as it was
  // The wait went on: the etat's choice is still there to confirm.
  EXPECT_EQ(run.state("confirmed.json")["chapter"], 1);
}

TEST(CommandKeys, RestoringAGameOfAnotherChapterDropsTheNextChoice) {
  test::TestGame game(KEY_GAME);
  game.build();
  test::Script s;
  s.start().choose(3, 20).line("type s1 ").state("saved.json");
  s.choose(6, 20).choose(8, 20).homed().state("chapter_1.json");
  s.choose(4, 25).key("F1").state("before_restore.json");
  s.line("type c1 ").homed().state("restored.json");
  s.choose(6, 20).state("dropped.json").key("Enter").state("acted.json");
  const auto run = test::run_headless(game.data(), game.saves(), s.text());
  ASSERT_EQ(run.status, 0);

  const auto saved = run.state("saved.json");
  EXPECT_EQ(run.state("chapter_1.json")["chapter"], 1);
  const auto before = run.state("before_restore.json");
  EXPECT_EQ(before["persons"][0]["met"], 1);  // Bert
  EXPECT_EQ(before["music_playing"], 0);

  // Still inside the wait that restored: chapter 0 with the saved persons and
  // flags, its own checkpoint, and the music started as every chapter 0 does.
  const auto restored = run.state("restored.json");
  EXPECT_EQ(restored["chapter"], 0);
  EXPECT_EQ(restored["chapter_reloaded"], 1);
  EXPECT_EQ(restored["persons"], saved["persons"]);
  EXPECT_EQ(restored["story_flags"], saved["story_flags"]);
  EXPECT_EQ(restored["checkpoint_chapter"], 0);
  EXPECT_EQ(restored["checkpoint_flags"], saved["story_flags"]);
  EXPECT_EQ(restored["record_count"], 0);
  EXPECT_EQ(restored["current_person"], 1);
  EXPECT_EQ(restored["current_step"], 1);
  EXPECT_EQ(restored["music_playing"], 1);
  EXPECT_EQ(restored["prompt_active"], 0);

  // The choice that ended that wait was not acted on (no talk), and the main
  // loop took no checkpoint and cleared no flag; the chosen cell stays recorded.
  const auto dropped = run.state("dropped.json");
  EXPECT_EQ(dropped["chapter_reloaded"], 0);
  EXPECT_EQ(dropped["last_text"], 0);
  EXPECT_EQ(dropped["story_flags"], saved["story_flags"]);
  EXPECT_EQ(dropped["checkpoint_flags"], saved["story_flags"]);
  EXPECT_EQ(dropped["input_record"], nlohmann::json::parse("[6, 20]"));
  EXPECT_EQ(run.state("acted.json")["last_text"], 1);

  // The story tables are chapter 0's, the Person table the saved one.
  const std::filesystem::path folder = game.sources() / "chapter0";
  const std::map<std::string, int> flags = authoring::game_flag_names(game.sources() / "game.toml");
  const std::map<std::string, int> texts{{"hello", 1}, {"go", 2}, {"bye", 3}};
  const auto story = authoring::compile_chapter_story(folder / "story.toml", {0, &flags, &texts});
  const GameState& g = run.engine->game;
  EXPECT_TRUE(std::equal(g.animation_table, g.animation_table + ANIMATION_TABLE_BYTES,
                         story.tables.begin() + ANIMATION_TABLE_OFFSET));
  EXPECT_TRUE(std::equal(g.zone_table, g.zone_table + ZONE_TABLE_BYTES, story.tables.begin() + ZONE_TABLE_OFFSET));
  EXPECT_TRUE(std::equal(g.etat_table, g.etat_table + ETAT_TABLE_BYTES, story.tables.begin() + ETAT_TABLE_OFFSET));
}

// A slot that holds no game (random bytes, an impossible chapter) or no file
// at all is one that cannot be opened: the disk-error prompt takes one key and
// the game goes on as it was, with no closing message waiting for a key, no
// checkpoint (the record keeps its choice) and no data file asked for.
TEST(CommandKeys, RestoringASlotThatHoldsNoGameLeavesTheGameAsItWas) {
  test::TestGame game(KEY_GAME);
  game.build();
  std::vector<unsigned char> random(348);
  std::uint32_t seed = 12345;
  for (auto& b : random) b = static_cast<unsigned char>((seed = seed * 1103515245 + 12345) >> 16);
  test::write_bytes(game.saves() / "vorn1", random);
  std::vector<unsigned char> chapter_9(348, 0);
  chapter_9[265] = 9;
  test::write_bytes(game.saves() / "vorn2", chapter_9);
  for (const char slot : {'1', '2', '3'}) {
    SCOPED_TRACE(slot);
    test::Script s;
    s.start().choose(3, 20).state("before.json");
    s.line(std::string("type c") + slot + " ").state("after.json");
    s.choose(6, 20).state("talked.json");
    const auto run = test::run_headless(game.data(), game.saves(), s.text());
    ASSERT_EQ(run.status, 0);
    const auto before = run.state("before.json");
    const auto after = run.state("after.json");
    EXPECT_EQ(after["prompt_active"], 0);
    EXPECT_EQ(after["chapter"], 0);
    EXPECT_EQ(after["persons"], before["persons"]);
    EXPECT_EQ(after["story_flags"], before["story_flags"]);
    EXPECT_EQ(after["record_count"], before["record_count"]);
    EXPECT_EQ(run.state("talked.json")["last_text"], 1);
  }
}

}  // namespace
}  // namespace vorn2
