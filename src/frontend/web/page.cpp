/*
 * Carries the host's calls to JavaScript methods of Module.page and turns their plain results back
 * into C++ types. The EM_JS functions hold the JavaScript; the wrappers in vorn2::page lend them
 * stack buffers to fill, then read the returned flags, giving an empty optional when the page has
 * nothing. No state is kept here between calls: queued keys, taps and the run request stay on the
 * page's side. Only sleep suspends the program, and the page's events run during it.
 */
#include "frontend/web/page.h"

#include <emscripten.h>

namespace {

// Room for each text the page writes, its ending zero included: the wrappers read a text up to its
// first zero.
constexpr int TEXT_BYTES = 256;

// Each call goes to the object the page made, Module.page.
EM_JS(int, page_run_request, (char* letter, char* game, char* saves, char* record, int size),
      { return Module.page.runRequest(letter, game, saves, record, size); });
EM_JS(int, page_replace_requested, (), { return Module.page.replaceRequested() ? 1 : 0; });
EM_JS(void, page_program_ended, (int status), { Module.page.programEnded(status); });
// The page calls wake_up at its next event, or after `ms` (none when negative).
EM_JS(void, page_sleep, (int ms), { Asyncify.handleSleep(function(wakeUp) { Module.page.sleep(ms, wakeUp); }); });
// UTF8ToString copies the text into a JavaScript string during the call, so the caller's buffer
// need not outlive it.
EM_JS(void, page_show_text, (const char* text), { Module.page.showText(UTF8ToString(text)); });
EM_JS(int, page_next_key, (char* code, char* key, int size), { return Module.page.nextKey(code, key, size); });
EM_JS(int, page_next_tap, (int* numbers), { return Module.page.nextTap(numbers) ? 1 : 0; });
EM_JS(int, page_gamepad, (double* axes), { return Module.page.gamepad(axes); });
EM_JS(void, page_show_picture, (int width, int height, double aspect),
      { Module.page.showPicture(width, height, aspect); });
EM_JS(void, page_show_file_failure, (const char* text), { Module.page.showFileFailure(UTF8ToString(text)); });
EM_JS(int, page_sound_wanted, (), { return Module.page.soundWanted() ? 1 : 0; });
EM_JS(void, page_sound_start, (double time), { Module.page.soundStart(time); });
EM_JS(void, page_sound_tone, (double time, int on, unsigned divisor), { Module.page.soundTone(time, on, divisor); });
EM_JS(void, page_sound_until, (double time), { Module.page.soundUntil(time); });

// Flags of page_next_key and page_run_request, as page.js sets them.
constexpr int KEY_PRESENT = 1;
constexpr int KEY_NUM_LOCK = 2;
constexpr int KEY_LEFT_ALT = 4;
constexpr int KEY_NAMED = 8;
constexpr int RUN_READY = 1;
constexpr int RUN_GAME_PORT = 2;
// The phosphor's index (amber, green, white) in bits 2-3.
constexpr int RUN_PHOSPHOR_SHIFT = 2;
constexpr int RUN_PHOSPHOR_MASK = 3;
// Bits of page_gamepad beside the axes it writes.
constexpr int PAD_CONNECTED = 1;
constexpr int PAD_BUTTON1 = 2;
constexpr int PAD_BUTTON2 = 4;

}  // namespace

namespace vorn2::page {

std::optional<RunRequest> run_request() {
  char letter[TEXT_BYTES] = {};
  char game[TEXT_BYTES] = {};
  char saves[TEXT_BYTES] = {};
  char record[TEXT_BYTES] = {};
  const int flags = page_run_request(letter, game, saves, record, TEXT_BYTES);
  if (!(flags & RUN_READY)) return std::nullopt;
  // With flags 9 (1001 in binary) the request is ready, has no game port, and 9 >> 2 & 3 gives 2,
  // White. Index 3 falls to Amber, as 0 does.
  const int phosphor = (flags >> RUN_PHOSPHOR_SHIFT) & RUN_PHOSPHOR_MASK;
  return RunRequest{letter[0],
                    game,
                    saves,
                    record,
                    (flags & RUN_GAME_PORT) != 0,
                    phosphor == 1   ? Phosphor::Green
                    : phosphor == 2 ? Phosphor::White
                                    : Phosphor::Amber};
}

// Asyncify saves the C++ stack and restores it once the page calls wakeUp, so to the caller this
// is an ordinary blocking call.
void sleep(int milliseconds) { page_sleep(milliseconds); }
void show_text(const std::string& text) { page_show_text(text.c_str()); }

bool replace_requested() { return page_replace_requested() != 0; }
void program_ended(int status) { page_program_ended(status); }

std::optional<KeyPress> next_key() {
  char code[TEXT_BYTES] = {};
  char key[TEXT_BYTES] = {};
  const int flags = page_next_key(code, key, TEXT_BYTES);
  if (!(flags & KEY_PRESENT)) return std::nullopt;
  // The texts are copied out of the stack buffers here; the views that KeyPress::dom() gives last
  // only as long as this KeyPress.
  return KeyPress{code, key, (flags & KEY_NUM_LOCK) != 0, (flags & KEY_LEFT_ALT) != 0, (flags & KEY_NAMED) != 0};
}

std::optional<Tap> next_tap() {
  // Filled in the order of Tap's fields: x, y, area width, area height.
  int numbers[4] = {};
  if (!page_next_tap(numbers)) return std::nullopt;
  return Tap{numbers[0], numbers[1], numbers[2], numbers[3]};
}

JoystickInput gamepad() {
  double axes[2] = {0, 0};
  const int flags = page_gamepad(axes);
  // Flags 5 mean a connected pad with button 2 down and button 1 up.
  return {(flags & PAD_CONNECTED) != 0, axes[0], axes[1], (flags & PAD_BUTTON1) != 0, (flags & PAD_BUTTON2) != 0};
}

void show_picture(int width, int height, double pixel_aspect) { page_show_picture(width, height, pixel_aspect); }

void show_file_failure(const std::string& text) { page_show_file_failure(text.c_str()); }

bool sound_wanted() { return page_sound_wanted() != 0; }
// Machine times go as JavaScript numbers, exact below 2^53 cycles (some 240 years).
void sound_start(std::uint64_t time) { page_sound_start(static_cast<double>(time)); }
void sound_tone(const ToneEvent& event) {
  page_sound_tone(static_cast<double>(event.time), event.on ? 1 : 0, event.divisor);
}
// Sent even when no tone came, so the page learns that a silence or held note goes on.
void sound_until(std::uint64_t time) { page_sound_until(static_cast<double>(time)); }

}  // namespace vorn2::page
