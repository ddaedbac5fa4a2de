#include "frontend/common/session_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "authoring/authoring_fixture.h"
#include "authoring/game_builder.h"
#include "core/save_state.h"
#include "frontend/common/png_writer.h"
#include "game/state_json.h"
#include "startup/program.h"
#include "support/headless_run.h"
#include "support/program_status.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

namespace fs = std::filesystem;

// A player at a window, as a list of what they do at which poll with nothing
// waiting; what they do goes through the recorder, as in the window.
// `looks` are what a page does while the program sleeps after a poll that
// left nothing waiting.
class PlayedHost final : public Host {
 public:
  using Action = std::function<void(SessionRecorder&)>;
  PlayedHost(SessionRecorder& recorder, std::map<int, Action> actions, std::map<int, Action> looks = {})
      : recorder_(recorder), actions_(std::move(actions)), looks_(std::move(looks)) {}

  void idle(Machine& m) override {
    if (const auto it = actions_.find(++polls_); it != actions_.end()) it->second(recorder_);
    recorder_.idle(m);
    if (const auto it = looks_.find(polls_); it != looks_.end() && m.keyboard.empty()) it->second(recorder_);
  }
  void terminating(Machine&, int status) override { recorder_.ended(status); }

 private:
  SessionRecorder& recorder_;
  std::map<int, Action> actions_;
  std::map<int, Action> looks_;
  int polls_ = 0;
};

PlayedHost::Action press(const char* name) {
  return [key = *key_bytes(name)](SessionRecorder& r) { r.press(key); };
}
PlayedHost::Action hold(double x, double y) {
  return [x, y](SessionRecorder& r) { r.hold({true, x, y, false, false}); };
}
PlayedHost::Action dump() {
  return [](SessionRecorder& r) { r.ask_dump(); };
}

// A saved game already in the save folder: chapter 0, story flag 25 set.
std::vector<std::uint8_t> saved_game_with_flag_25() {
  std::vector<std::uint8_t> bytes(348, 0);
  bytes[8 + 25] = 1;
  return bytes;
}

// A session of the example game with the music playing, the joystick held,
// keys in a row, the quit prompt refused, a save, and a restore of a slot
// that was there before: played headless, its script gives the same state
// and screen at each dump and the same exit status.
TEST(SessionRecorder, ItsScriptPlayedHeadlessIsTheSession) {
  test::TempFolder data;
  test::TempFolder saves;
  test::TempFolder dumps;
  authoring::write_game(authoring::build_game(test::example_source(), {}), data.path());
  test::write_bytes(saves / slot_file_name(5), saved_game_with_flag_25());

  std::ostringstream script;
  MachineConfig config;
  config.game_folder = data.path();
  config.save_folder = saves.path();
  config.game_port = true;
  SessionRecorder recorder([&script](std::string_view text) { script << text; }, 'E', true, saved_slots(saves.path()));
  Machine machine(config);
  Engine engine(machine);
  int dumped = 0;
  recorder.dump = [&](Machine& m) {
    const std::string name = "dump-" + std::to_string(++dumped);
    write_png(dumps / (name + ".png"), m.video->render());
    std::ofstream(dumps / (name + ".json")) << state_json(engine);
    return name;
  };
  PlayedHost host(recorder,
                  {{900, press("Enter")}, {1400, press("Space")},  {3000, dump()},        {3100, hold(0.9, 0)},
                   {6000, hold(0, 0)},    {6100, dump()},          {6300, press("Esc")},  {6700, press("n")},
                   {7000, press("Down")}, {7001, press("Down")},   {7002, press("Down")}, {8000, press("s")},
                   {8500, press("3")},    {9000, press("Space")},  {9500, dump()},        {10000, press("c")},
                   {10400, press("5")},   {10800, press("Space")}, {11200, dump()},       {11500, press("Esc")},
                   {11800, press("O")}});
  machine.host = &host;
  const std::vector<std::string> args{"E", LAUNCHER_MARKER};
  const int status = test::program_status(engine, args);
  ASSERT_EQ(status, 0x1B);
  ASSERT_EQ(dumped, 4);
  EXPECT_EQ(engine.game.story_flags[25], 1) << "the restore read slot 5";
  const std::string text = script.str();
  for (const char* line : {"\nslot 5 0000", "\njoy 0.9 0 0 0\n", "\nkey Down 3\n", "\nkey Esc\n", "\njoy 0 0 0 0\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  }

  test::TempFolder fresh_saves;
  const auto replay = test::run_headless(data.path(), fresh_saves.path(), text);
  EXPECT_EQ(replay.status, status);
  for (int n = 1; n <= dumped; ++n) {
    const std::string name = "dump-" + std::to_string(n);
    EXPECT_EQ(test::read_bytes(replay.file(name + ".json")), test::read_bytes(dumps / (name + ".json"))) << name;
    EXPECT_EQ(test::read_bytes(replay.file(name + ".png")), test::read_bytes(dumps / (name + ".png"))) << name;
  }
  EXPECT_EQ(test::read_bytes(fresh_saves / slot_file_name(3)), test::read_bytes(saves / slot_file_name(3)));
}

// A recording's saved game never replaces another game of that slot.
TEST(SessionRecorder, AScriptsSlotLeavesAnotherGameInTheSaveFolderAlone) {
  test::TempFolder saves;
  std::vector<std::uint8_t> other = saved_game_with_flag_25();
  other[8 + 26] = 1;
  test::write_bytes(saves / slot_file_name(5), other);
  std::ostringstream script;
  {
    test::TempFolder before;
    test::write_bytes(before / slot_file_name(5), saved_game_with_flag_25());
    SessionRecorder recorder([&script](std::string_view text) { script << text; }, 'E', false,
                             saved_slots(before.path()));
  }
  test::TempFolder data;
  EXPECT_THROW(test::run_headless(data.path(), saves.path(), script.str()), ScriptError);
  EXPECT_EQ(test::read_bytes(saves / slot_file_name(5)), other);
}

// A copy of the script taken between two polls, with a "state" line at its
// end, dumps the program as it stood there, the music's progress included;
// the session recorded on after the copies is still the session.
TEST(SessionRecorder, ACopyCaughtUpBetweenPollsEndsWhereTheProgramStands) {
  test::TempFolder data;
  test::TempFolder saves;
  authoring::write_game(authoring::build_game(test::example_source(), {}), data.path());

  std::ostringstream script;
  MachineConfig config;
  config.game_folder = data.path();
  config.save_folder = saves.path();
  SessionRecorder recorder([&script](std::string_view text) { script << text; }, 'E', false, {});
  Machine machine(config);
  Engine engine(machine);
  struct Copy {
    std::string script;
    std::string state;
    std::uint64_t now;
  };
  std::vector<Copy> copies;
  const PlayedHost::Action look = [&](SessionRecorder& r) {
    r.catch_up();
    copies.push_back({script.str(), state_json(engine), machine.now()});
  };
  // Copies at the first poll, while the music plays, twice at one poll, in a
  // run of presses of one key and in the quit prompt.
  PlayedHost host(recorder,
                  {{900, press("Enter")},
                   {1400, press("Space")},
                   {4000, press("Down")},
                   {4001, press("Down")},
                   {4003, press("Down")},
                   {5000, press("Esc")},
                   {5600, press("n")},
                   {6000, press("Esc")},
                   {6400, press("O")}},
                  {{1, look}, {3000, look}, {3500, look}, {3501, look}, {4002, look}, {5300, look}});
  machine.host = &host;
  const std::vector<std::string> args{"E", LAUNCHER_MARKER};
  const int status = test::program_status(engine, args);
  ASSERT_EQ(status, 0x1B);
  ASSERT_EQ(copies.size(), 6u);
  for (std::size_t n = 0; n < copies.size(); ++n) {
    test::TempFolder fresh_saves;
    const auto replay = test::run_headless(data.path(), fresh_saves.path(), copies[n].script + "state now.json\n");
    EXPECT_EQ(test::read_bytes(replay.file("now.json")),
              std::vector<std::uint8_t>(copies[n].state.begin(), copies[n].state.end()))
        << "copy " << n << ":\n"
        << copies[n].script;
    EXPECT_EQ(replay.machine->now(), copies[n].now) << "copy " << n << " ends at its poll";
  }
  test::TempFolder fresh_saves;
  const auto replay = test::run_headless(data.path(), fresh_saves.path(), script.str());
  EXPECT_EQ(replay.status, status);
  EXPECT_EQ(nlohmann::json::parse(state_json(*replay.engine)), nlohmann::json::parse(state_json(engine)));
}

// The shortest decimal of ticks that brings the run to the poll after `after`.
TEST(SessionRecorder, WaitsAreWrittenInTheFewestDecimalsThatLandOnThePoll) {
  EXPECT_EQ(ticks_between(3 * TICK_CYCLES, 3 * TICK_CYCLES - POLL_CYCLES), "3");
  EXPECT_EQ(ticks_between(3 * TICK_CYCLES + 6000, 3 * TICK_CYCLES + 6000 - POLL_CYCLES), "3.09");
  EXPECT_EQ(cycles_from_ticks(std::stod(ticks_between(12345, 12344))), 12345u);
}

}  // namespace
}  // namespace vorn2
