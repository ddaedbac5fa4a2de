#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>

#include "frontend/sdl/sdl_host.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

// The host on SDL's display-less video driver, asked for by name: the events
// a window would deliver are put into SDL's queue by hand.
class SdlHostTest : public ::testing::Test {
 protected:
  SdlHostTest() : host_(make_host()), machine_(configured()) { host_.attach(machine_); }

  SdlHost make_host() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    HostOptions options;
    options.mute = true;
    options.machine.save_folder = saves_.path();
    return SdlHost(options);
  }
  MachineConfig configured() const {
    MachineConfig config;
    host_.configure(config);
    return config;
  }

  // Lets the program run a while, then poll with nothing waiting.
  void poll_later() {
    machine_.advance(cycles_from_seconds(0.02));
    host_.idle(machine_);
  }

  static void key(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
  }
  static void text(const char* typed) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, typed, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
  }
  static void close_window() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  }

  test::TempFolder saves_;
  SdlHost host_;
  Machine machine_;
};

TEST_F(SdlHostTest, RunsInRealTimeAndFitsTheGamePortOnlyForAnAttachedPad) {
  EXPECT_TRUE(machine_.config.real_time);
  EXPECT_EQ(machine_.config.game_port, SDL_NumJoysticks() > 0);
  EXPECT_EQ(machine_.game_port.joystick_b.connected, SDL_NumJoysticks() > 0);
}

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
  EXPECT_EQ(machine_.keyboard, (std::deque<std::uint8_t>{0, 0x48, 'a', 0x0D, 0, 0x49, 0, 0x3B}));
}

TEST_F(SdlHostTest, HostShortcutsNeverReachTheProgram) {
  poll_later();
  key(SDL_SCANCODE_F11);                 // full screen
  key(SDL_SCANCODE_F11);                 // and back
  key(SDL_SCANCODE_RETURN, KMOD_LALT);   // full screen
  key(SDL_SCANCODE_F12);                 // screenshot
  poll_later();
  EXPECT_TRUE(machine_.keyboard.empty());
  EXPECT_TRUE(std::filesystem::exists(saves_ / "vorn2-shot-001.png"));
}

TEST_F(SdlHostTest, TheTypeAheadHoldsFifteenKeysAndDropsTheRest) {
  poll_later();
  for (int i = 0; i < 20; ++i) key(SDL_SCANCODE_DOWN);
  poll_later();
  EXPECT_EQ(machine_.keyboard.size(), SdlHost::TYPE_AHEAD_BYTES);
  machine_.keyboard.clear();
  for (int i = 0; i < 40; ++i) text("r");
  poll_later();
  EXPECT_EQ(machine_.keyboard.size(), SdlHost::TYPE_AHEAD_BYTES);
}

TEST_F(SdlHostTest, ClosingAnswersTheQuitPromptAndASecondCloseEndsTheRun) {
  poll_later();
  close_window();
  poll_later();
  EXPECT_EQ(machine_.keyboard, (std::deque<std::uint8_t>{0x1B, 'o'}));
  // The program read the keys somewhere that was not the quit prompt.
  machine_.keyboard.clear();
  poll_later();
  EXPECT_TRUE(machine_.keyboard.empty());
  close_window();
  try {
    poll_later();
    ADD_FAILURE() << "the run goes on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0x1B);
  }
}

TEST_F(SdlHostTest, ACloseDuringLongWorkWaitsForTheNextPollThatFindsNothing) {
  poll_later();
  close_window();
  // The program works: its platform calls let the host look at events.
  machine_.advance(cycles_from_seconds(0.1));
  EXPECT_TRUE(machine_.keyboard.empty());
  host_.idle(machine_);
  EXPECT_EQ(machine_.keyboard, (std::deque<std::uint8_t>{0x1B, 'o'}));
}

}  // namespace
}  // namespace vorn2
