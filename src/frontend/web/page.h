#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "frontend/web/dom_keys.h"
#include "platform/game_port.h"
#include "platform/machine.h"

// What the C++ host asks of the page's JavaScript (site/page.js). The page
// runs while the program sleeps; these calls return at once.
namespace vorn2::page {

// A key press the page has queued, its strings owned: a key of the player's
// keyboard, or a command button's key by its name (`named`, `key` a name of
// key_bytes).
struct KeyPress {
  std::string code;
  std::string key;
  bool num_lock = false;
  bool left_alt = false;
  bool named = false;
  DomKey dom() const { return {code, key, num_lock, left_alt}; }
};

// What the page asks to be run: the display letter, the folders, and the
// file to record the session into (none when empty).
struct RunRequest {
  char letter = 'E';
  std::string game_folder;
  std::string save_folder;
  std::string record_file;
  bool game_port = false;
  Phosphor phosphor = Phosphor::Amber;
};

// The request to start a program, once the page has put the game in place.
std::optional<RunRequest> run_request();
// The page wants the running program replaced (another game folder).
bool replace_requested();
void program_ended(int status);

// The program sleeps for `milliseconds`, or until the page has an event for
// it (a key, a click or tap, a request, the page shown or hidden); the tab
// runs meanwhile.
void sleep(int milliseconds);
inline constexpr int UNTIL_EVENT = -1;

std::optional<KeyPress> next_key();

// A click or tap on the picture: the point and the picture's area on the
// page, in the page's device pixels, the area's corner at 0, 0.
struct Tap {
  int x = 0;
  int y = 0;
  int area_w = 0;
  int area_h = 0;
};
std::optional<Tap> next_tap();
// The first pad connected, as joystick B.
JoystickInput gamepad();

// A file the program could not open or create, named for the player; an
// empty text once a file opens again.
void show_file_failure(const std::string& text);

// A message the program showed, as text, for the page's live region.
void show_text(const std::string& text);

// A new picture, of width x height pixels at the adapter's own resolution,
// to draw (WebHost::sharp_picture) at the page's next frame.
void show_picture(int width, int height, double pixel_aspect);

// True once the page's audio runs (after the player's first key, click or
// tap) and is not muted.
bool sound_wanted();
// The speaker's sound, for the page's audio worklet to synthesize (by the
// window's synthesis, speaker_module.cpp): it starts at `time` with the
// speaker silent, changes with each tone event, and is known up to the time
// of each sound_until.
void sound_start(std::uint64_t time);
void sound_tone(const ToneEvent& event);
void sound_until(std::uint64_t time);

}  // namespace vorn2::page
