#include "frontend/sdl/sdl_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "support/png_file.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

// The host on SDL's display-less video driver, asked for by name, with a
// machine configured by it: the events a window would deliver are put into
// SDL's queue by hand.
struct HostRun {
  explicit HostRun(const std::filesystem::path& saves) : host(options(saves)), machine(configured(host)) {
    host.attach(machine);
  }
  static HostOptions options(const std::filesystem::path& saves) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    HostOptions options;
    options.mute = true;
    options.machine.save_folder = saves;
    return options;
  }
  static MachineConfig configured(const SdlHost& host) {
    MachineConfig config;
    host.configure(config);
    return config;
  }

  // Lets the program run a while, then poll with nothing waiting: long enough
  // for the host to look at the events and the screen.
  void poll_later() {
    machine.advance(cycles_from_seconds(0.05));
    host.idle(machine);
  }

  SdlHost host;
  Machine machine;
};

void key(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
}

void text(const char* typed) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, typed, sizeof event.text.text - 1);
  SDL_PushEvent(&event);
}

void close_window() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

class SdlHostTest : public ::testing::Test {
 protected:
  test::TempFolder saves_;
  HostRun run_{saves_.path()};
  SdlHost& host_ = run_.host;
  Machine& machine_ = run_.machine;
  void poll_later() { run_.poll_later(); }
};

TEST_F(SdlHostTest, RunsInRealTime) { EXPECT_TRUE(machine_.config.real_time); }

TEST_F(SdlHostTest, KeysAndTextReachTheKeyboardAsInputCodes) {
  poll_later();  // the window opens
  key(SDL_SCANCODE_UP);
  key(SDL_SCANCODE_Q);  // a character key: its text follows
  text("a");
  text("\xC3\xA9");  // "é"
  key(SDL_SCANCODE_RETURN);
  key(SDL_SCANCODE_KP_9);  // Num Lock off
  key(SDL_SCANCODE_F1);
  poll_later();
  EXPECT_EQ(machine_.keyboard.waiting(), (std::deque<std::uint8_t>{0, 0x48, 'a', 0x0D, 0, 0x49, 0, 0x3B}));
}

TEST_F(SdlHostTest, HostShortcutsNeverReachTheProgram) {
  poll_later();
  key(SDL_SCANCODE_F11);                // full screen
  key(SDL_SCANCODE_F11);                // and back
  key(SDL_SCANCODE_RETURN, KMOD_LALT);  // full screen
  // The pictures folder as the user's folders name it.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string kept_config = config ? config : "";
  std::filesystem::create_directories(saves_ / "config");
  std::ofstream(saves_ / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << saves_.path().string() << "\"\n";
  setenv("XDG_CONFIG_HOME", (saves_ / "config").c_str(), 1);
  key(SDL_SCANCODE_F12);            // screenshot
  key(SDL_SCANCODE_H, KMOD_LCTRL);  // help
  key(SDL_SCANCODE_SPACE);          // closes it
  key(SDL_SCANCODE_M, KMOD_LCTRL);  // sound on and off
  key(SDL_SCANCODE_M, KMOD_LCTRL);
  SDL_SetModState(KMOD_LALT);
  text("a");  // Alt+A
  poll_later();
  if (config) {
    setenv("XDG_CONFIG_HOME", kept_config.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  EXPECT_TRUE(machine_.keyboard.empty());
  std::vector<std::filesystem::path> shots;
  for (const auto& entry : std::filesystem::directory_iterator(saves_ / "vorn2")) shots.push_back(entry.path());
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_TRUE(shots[0].filename().string().starts_with("vorn2 20")) << shots[0] << ": the game and the time";
  const RgbImage shot = test::read_png(shots[0]);
  // Full screen on the dummy display: the 4:3 picture at the screen's size.
  EXPECT_EQ(shot.width, 1024) << "the 4:3 size the window shows";
  EXPECT_EQ(shot.height, 768);
  SDL_SetModState(KMOD_RALT);
  text("@");  // AltGr types
  poll_later();
  EXPECT_EQ(machine_.keyboard.waiting(), std::deque<std::uint8_t>{'@'});
}

// Ctrl+L lays the saved games over the picture in the window; the key that
// takes them away again reaches the game as little as Ctrl+L, and nothing is
// drawn into the adapter.
TEST_F(SdlHostTest, TheSavedGamesListComesAndGoesWithoutTheGameSeeingAKey) {
  poll_later();
  const std::vector<std::uint8_t> memory = machine_.video->vram();
  key(SDL_SCANCODE_L, KMOD_LCTRL);
  poll_later();
  key(SDL_SCANCODE_X);
  text("x");
  poll_later();
  EXPECT_TRUE(machine_.keyboard.empty());
  EXPECT_EQ(machine_.video->vram(), memory);
  key(SDL_SCANCODE_Y);
  text("y");
  poll_later();
  EXPECT_EQ(machine_.keyboard.waiting(), std::deque<std::uint8_t>{'y'});
}

// The picture of a save is kept once the slot holds the new save, which is
// written into a new file that replaces the slot's only when it is whole: at
// the create the slot holds nothing yet, or the save before.
TEST(SdlHostSavePicture, IsKeptOnceTheSlotHoldsTheNewSave) {
  test::TempFolder saves, cache;
  setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
  HostRun run(saves.path());
  unsetenv("XDG_CACHE_HOME");
  run.poll_later();
  const auto pictures = [&] {
    std::vector<std::vector<std::uint8_t>> kept;
    if (!std::filesystem::exists(cache / "vorn2/saves")) return kept;
    for (const auto& file : std::filesystem::directory_iterator(cache / "vorn2/saves")) {
      if (file.path().extension() == ".sav") kept.push_back(test::read_bytes(file.path()));
    }
    return kept;
  };
  const std::vector<std::uint8_t> save(saved_game_size(), 7);
  run.host.file_access(run.machine, "VORN2", FileAccess::Create, true);
  run.poll_later();
  EXPECT_TRUE(pictures().empty()) << "nothing is saved yet";
  std::ofstream(saves / "vorn2", std::ios::binary)
      .write(reinterpret_cast<const char*>(save.data()), static_cast<std::streamsize>(save.size()));
  run.poll_later();
  EXPECT_EQ(pictures(), std::vector<std::vector<std::uint8_t>>{save});
}

// A recorded window runs on the virtual clock and gives its keys one press
// at a poll with nothing waiting, each written to the recording.
TEST(SdlHostRecording, GivesOnePressAtEachPollAndWritesIt) {
  test::TempFolder saves;
  HostOptions options = HostRun::options(saves.path());
  options.record = saves / "session.script";
  SdlHost host(options);
  MachineConfig config;
  host.configure(config);
  EXPECT_FALSE(config.real_time);
  Machine machine(config);
  std::ostringstream script;
  SessionRecorder recorder([&script](std::string_view text) { script << text; }, 'E', false, {});
  host.attach(machine, &recorder);
  host.describe_state = [] { return std::string("{}"); };
  host.idle(machine);  // the window opens
  key(SDL_SCANCODE_DOWN);
  key(SDL_SCANCODE_DOWN);
  text("a");
  SDL_PumpEvents();
  machine.advance(cycles_from_seconds(0.05));
  for (const std::deque<std::uint8_t>& expected : {std::deque<std::uint8_t>{0, 0x50}, {0, 0x50}, {'a'}}) {
    host.idle(machine);
    EXPECT_EQ(machine.keyboard.waiting(), expected);
    machine.keyboard.clear();
    machine.advance(POLL_CYCLES);
  }
  host.terminating(machine, 0x1B);
  EXPECT_NE(script.str().find("\nkey Down 2\nkey a\n# The program ended with exit status 27.\n"), std::string::npos)
      << script.str();
}

TEST_F(SdlHostTest, TheVolumeKeysStepTheVolumeWithinItsRange) {
  poll_later();
  key(SDL_SCANCODE_KP_MINUS, KMOD_LCTRL);
  key(SDL_SCANCODE_KP_MINUS, KMOD_RCTRL);
  poll_later();
  EXPECT_EQ(host_.volume(), 80);
  for (int i = 0; i < 5; ++i) key(SDL_SCANCODE_KP_PLUS, KMOD_LCTRL);
  poll_later();
  EXPECT_EQ(host_.volume(), 100);
  EXPECT_TRUE(machine_.keyboard.empty());
}

TEST_F(SdlHostTest, TheTypeAheadHoldsFifteenKeysAndDropsTheRest) {
  poll_later();
  for (int i = 0; i < 20; ++i) key(SDL_SCANCODE_DOWN);
  poll_later();
  EXPECT_EQ(machine_.keyboard.size(), Keyboard::TYPE_AHEAD_BYTES);
  machine_.keyboard.clear();
  for (int i = 0; i < 40; ++i) text("r");
  poll_later();
  EXPECT_EQ(machine_.keyboard.size(), Keyboard::TYPE_AHEAD_BYTES);
}

// Ends the run by a close, or fails.
void expect_close_ends(HostRun& run) {
  close_window();
  try {
    run.poll_later();
    ADD_FAILURE() << "the run goes on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0x1B);
  }
}

TEST_F(SdlHostTest, ClosingAtAChoiceOpensTheQuitPromptAndASecondCloseEndsTheRun) {
  host_.input().choice_pointer = [] { return PointerCell{1, 1}; };
  poll_later();
  close_window();
  poll_later();
  EXPECT_EQ(machine_.keyboard.waiting(), std::deque<std::uint8_t>{SdlHost::QUIT_KEY});
  // The program did not come to its prompt (a disk error took the key).
  machine_.keyboard.clear();
  expect_close_ends(run_);
}

TEST_F(SdlHostTest, ClosingWhereTheGameCannotAskEndsTheRunAtOnce) {
  host_.input().choice_pointer = [] { return std::nullopt; };  // the title page, a text, the prompt itself
  poll_later();
  expect_close_ends(run_);
}

TEST_F(SdlHostTest, ACloseDuringLongWorkWaitsForTheNextPollThatFindsNothing) {
  host_.input().choice_pointer = [] { return PointerCell{1, 1}; };
  poll_later();
  close_window();
  // The program works: its platform calls let the host look at events.
  machine_.advance(cycles_from_seconds(0.1));
  EXPECT_TRUE(machine_.keyboard.empty());
  host_.idle(machine_);
  EXPECT_EQ(machine_.keyboard.waiting(), std::deque<std::uint8_t>{SdlHost::QUIT_KEY});
}

void mouse(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
  }
  SDL_PushEvent(&event);
}

// The point of the 640 x 480 window at the middle of a cell of the EGA's
// picture, which fills it.
int window_x(int column) { return column * 16 + 8; }
int window_y(int row) { return (row * 8 + 4) * 480 / 200; }

TEST_F(SdlHostTest, AClickWalksThePointerWithTheCursorKeysThenChooses) {
  PointerCell pointer{1, 1};
  host_.input().choice_pointer = [&pointer] { return pointer; };
  poll_later();  // the window opens and shows the picture
  mouse(SDL_MOUSEBUTTONDOWN, window_x(5), window_y(3));
  poll_later();
  EXPECT_EQ(machine_.keyboard.waiting(), (std::deque<std::uint8_t>{0, 0x51, 0, 0x51, 0, 0x4D, 0, 0x4D, 0x0D}));

  // A long walk comes in parts as the game reads the keys.
  machine_.keyboard.clear();
  mouse(SDL_MOUSEBUTTONDOWN, window_x(30), window_y(3));
  poll_later();
  EXPECT_EQ(machine_.keyboard.size(), Keyboard::TYPE_AHEAD_BYTES);
  machine_.keyboard.clear();
  pointer = {3, 20};
  poll_later();
  std::deque<std::uint8_t> rest;
  for (int i = 0; i < 10; ++i) rest.insert(rest.end(), {0, 0x4D});
  rest.push_back(0x0D);
  EXPECT_EQ(machine_.keyboard.waiting(), rest);

  // Keys the game took for something else leave the pointer where it was:
  // the walk stops instead of typing on.
  machine_.keyboard.clear();
  pointer = {3, 1};
  mouse(SDL_MOUSEBUTTONDOWN, window_x(30), window_y(3));
  poll_later();
  machine_.keyboard.clear();
  poll_later();
  EXPECT_TRUE(machine_.keyboard.empty());
}

TEST_F(SdlHostTest, TheMouseMovesThePointerAtAChoiceAndAClickElsewhereIsTheChooseKey) {
  std::optional<PointerCell> pointer = PointerCell{10, 10};
  host_.input().choice_pointer = [&pointer] { return pointer; };
  poll_later();
  // After the window changed, the mouse standing where it was walks nothing;
  // a move from there does.
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  SDL_PushEvent(&resized);
  mouse(SDL_MOUSEMOTION, window_x(20), window_y(20));
  mouse(SDL_MOUSEMOTION, window_x(20), window_y(20));
  poll_later();
  EXPECT_TRUE(machine_.keyboard.empty());
  mouse(SDL_MOUSEMOTION, window_x(9), window_y(10));
  poll_later();
  EXPECT_EQ(machine_.keyboard.waiting(), (std::deque<std::uint8_t>{0, 0x4B}));
  machine_.keyboard.clear();
  pointer.reset();  // a text waits for a key
  mouse(SDL_MOUSEMOTION, window_x(3), window_y(3));
  poll_later();
  EXPECT_TRUE(machine_.keyboard.empty());
  mouse(SDL_MOUSEBUTTONDOWN, window_x(3), window_y(3));
  poll_later();
  EXPECT_EQ(machine_.keyboard.waiting(), std::deque<std::uint8_t>{0x0D});
}

// The one window SDL has open.
SDL_Window* the_window() {
  for (Uint32 id = 1; id < 10000; ++id) {
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  }
  return nullptr;
}

TEST_F(SdlHostTest, TheTitleNamesAFileThatCannotBeFoundUntilAFileOpens) {
  host_.file_access(machine_, "texte3.bin", FileAccess::Read, false);  // before the window opens
  poll_later();
  ASSERT_NE(the_window(), nullptr);
  const std::string missing = "vorn2: cannot find texte3.bin in " + machine_.config.save_folder.string() + " or " +
                              machine_.config.game_folder.string();
  EXPECT_EQ(SDL_GetWindowTitle(the_window()), missing);
  host_.file_access(machine_, "texte3.bin", FileAccess::Read, false);
  EXPECT_EQ(SDL_GetWindowTitle(the_window()), missing);
  host_.file_access(machine_, "texte3.bin", FileAccess::Read, true);
  EXPECT_STREQ(SDL_GetWindowTitle(the_window()), "vorn2");
}

// Virtual pads stand in for real ones; SDL is started before the host so
// that a pad is there when the host looks. SDL ignores pads while no window
// has the focus, and the display-less window never gets it.
class SdlHostPadTest : public ::testing::Test {
 protected:
  SdlHostPadTest() {
    EXPECT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  }
  ~SdlHostPadTest() override { SDL_Quit(); }

  // Sets the controls of the pad at `index` as the player holds them.
  static void hold(int index, const std::function<void(SDL_Joystick*)>& controls) {
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    controls(stick);
    SDL_JoystickClose(stick);
  }

  test::TempFolder saves_;
};

TEST_F(SdlHostPadTest, WithoutAPadTheGamePortStaysOutAndJoystickBUnconnected) {
  HostRun run(saves_.path());
  EXPECT_FALSE(run.machine.config.game_port);
  run.poll_later();
  EXPECT_FALSE(run.machine.game_port.joystick_b.connected);
}

TEST_F(SdlHostPadTest, AControllerAttachedAtStartFitsTheGamePortAndDrivesJoystickB) {
  const int pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(pad, 0) << SDL_GetError();
  HostRun run(saves_.path());
  EXPECT_TRUE(run.machine.config.game_port);
  const JoystickInput& b = run.machine.game_port.joystick_b;
  EXPECT_TRUE(b.connected);
  EXPECT_EQ(b.x, 0.0);

  hold(pad, [](SDL_Joystick* j) {
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, 16384);
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 1);
  });
  run.poll_later();
  EXPECT_EQ(b.x, -1.0);
  EXPECT_NEAR(b.y, 0.5, 1e-4);
  EXPECT_TRUE(b.button1);
  EXPECT_FALSE(b.button2);

  hold(pad, [](SDL_Joystick* j) {
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
  });
  run.poll_later();
  EXPECT_EQ(b.x, 1.0);
  EXPECT_FALSE(b.button1);
  EXPECT_TRUE(b.button2);
}

TEST_F(SdlHostPadTest, APlainJoystickUsesItsFirstAxesHatAndButtons) {
  const int stick = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 2, 1);
  ASSERT_GE(stick, 0) << SDL_GetError();
  ASSERT_FALSE(SDL_IsGameController(stick));
  HostRun run(saves_.path());
  hold(stick, [](SDL_Joystick* j) {
    SDL_JoystickSetVirtualAxis(j, 0, 8192);
    SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_UP);
    SDL_JoystickSetVirtualButton(j, 0, 1);
  });
  run.poll_later();
  const JoystickInput& b = run.machine.game_port.joystick_b;
  EXPECT_TRUE(b.connected);
  EXPECT_NEAR(b.x, 0.25, 1e-3);
  EXPECT_EQ(b.y, -1.0);
  EXPECT_TRUE(b.button1);
}

TEST_F(SdlHostPadTest, APadPulledOutDisconnectsAndOnePluggedInConnects) {
  const int pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
  HostRun run(saves_.path());
  run.poll_later();
  const JoystickInput& b = run.machine.game_port.joystick_b;
  EXPECT_TRUE(b.connected);
  SDL_JoystickDetachVirtual(pad);
  run.poll_later();
  EXPECT_FALSE(b.connected);
  const int other = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 2, 0);
  run.poll_later();
  EXPECT_TRUE(b.connected);
  hold(other, [](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, 1, 1); });
  run.poll_later();
  EXPECT_TRUE(b.button2);
}

}  // namespace
}  // namespace vorn2
