/*
 * Queues the player's presses and dump requests, hands them to the machine from idle(), and writes
 * a script line for what it hands over. Waits are measured from `anchor_`, the simulated time a
 * replay has reached after the lines so far. Presses of one key are counted in `key_` and
 * `key_count_` before they are written, so whatever writes another line must call flush_key()
 * first to keep the script in order.
 */
#include "frontend/common/session_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"

namespace vorn2 {

namespace {

constexpr int MOST_DECIMALS = 9;
constexpr int MOST_DIGITS = 17;  // enough for any double to read back as itself

// Numbers in the C locale the programs keep (the page's C++ library has no
// decimal to_chars): the fewest significant digits that read back exactly.
std::string number(double value) {
  char text[32];
  for (int digits = 1; digits <= MOST_DIGITS; ++digits) {
    // 0.25 comes out as "0.2" with one digit, which reads back as another number, and as "0.25"
    // with two.
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t b : bytes) text += {DIGITS[b >> 4], DIGITS[b & 0x0F]};
  return text;
}

bool same(const JoystickInput& a, const JoystickInput& b) {
  return a.connected == b.connected && a.x == b.x && a.y == b.y && a.button1 == b.button1 && a.button2 == b.button2;
}

std::string joy_line(const JoystickInput& stick) {
  if (!stick.connected) return "joy off";
  return "joy " + number(stick.x) + " " + number(stick.y) + " " + (stick.button1 ? "1" : "0") + " " +
         (stick.button2 ? "1" : "0");
}

}  // namespace

std::string ticks_between(std::uint64_t cycles, std::uint64_t after) {
  const double ticks = static_cast<double>(cycles) / TICK_CYCLES;
  for (int decimals = 0; decimals <= MOST_DECIMALS; ++decimals) {
    const double scale = std::pow(10.0, decimals);
    char text[48];
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, std::round(ticks * scale) / scale);
    if (length < 0 || length >= static_cast<int>(sizeof text)) break;
    const std::uint64_t waited = cycles_from_ticks(std::strtod(text, nullptr));
    // The text is judged by what it reads back as, since rounding may go past the poll. With 65536
    // cycles to a tick, `cycles` 100000 and `after` 90000, "2" gives 131072, too late, and "1.5"
    // gives 98304, which fits.
    if (waited > after && waited <= cycles) return text;
  }
  return number(ticks);  // a multiple of 1/65536, written exactly
}

SessionRecorder::SessionRecorder(Writer write, char display_letter, bool game_port, const std::vector<SavedSlot>& slots)
    : write_(std::move(write)), game_port_(game_port) {
  std::string head =
      "# A session recorded by vorn2 --record, as a headless script. Played on the\n"
      "# game folder it was recorded on, with a new empty save folder,\n"
      "#   vorn2-play --data GAME --display " +
      std::string(1, display_letter) +
      " --saves EMPTY_FOLDER --headless THIS_FILE\n"
      "# runs as the session did. The slot lines are the saved games it began with.\n";
  for (const SavedSlot& slot : slots) head += "slot " + std::to_string(slot.digit) + " " + hex(slot.bytes) + "\n";
  // `write` has been moved from by now, so the head goes through the member.
  write_(head);
}

SessionRecorder::~SessionRecorder() {
  // Without a call of ended() the keys still counted are written here, so the writer must remain
  // callable until destruction.
  if (ended_) return;
  flush_key();
  write_("# The window ended the session here.\n");
}

void SessionRecorder::press(const KeyBytes& key) {
  // idle() dereferences key_name() without a test and relies on this filter.
  if (key_name(key)) items_.emplace_back(key);
}

void SessionRecorder::drop_presses() {
  // Dump requests stay queued, in their order.
  std::erase_if(items_, [](const Item& item) { return std::holds_alternative<KeyBytes>(item); });
}

std::size_t SessionRecorder::presses_waiting() const {
  return static_cast<std::size_t>(std::count_if(
      items_.begin(), items_.end(), [](const Item& item) { return std::holds_alternative<KeyBytes>(item); }));
}

void SessionRecorder::hold(const JoystickInput& stick) { held_ = stick; }

void SessionRecorder::ask_dump() { items_.emplace_back(DumpRequest{}); }

void SessionRecorder::idle(Machine& m) {
  const std::uint64_t now = m.now();
  // The first poll, or the one after a press, becomes the new start for waits. A press given at
  // this same poll then needs no "wait", which is how three quick presses of one key become a
  // single "key NAME 3" line.
  if (anchor_due_) {
    anchor_ = now;
    anchor_due_ = false;
  }
  // Compared with what was last given, so a stick held still adds no lines.
  if (game_port_ && held_ && (!given_ || !same(*held_, *given_))) {
    wait_until(now, last_idle_);
    line(joy_line(*held_));
    m.game_port.joystick_b = *held_;
    given_ = held_;
  }
  // Only dumps ahead of the next press are taken; one queued behind it is left for a later poll.
  while (!items_.empty() && std::holds_alternative<DumpRequest>(items_.front())) {
    items_.pop_front();
    if (!dump) continue;
    const std::string name = dump(m);
    wait_until(now, last_idle_);
    line("shot " + name + ".png");
    line("state " + name + ".json");
  }
  if (!items_.empty()) {
    // The loop above has removed the dumps at the front, so the item here is a press.
    const KeyBytes key = std::get<KeyBytes>(items_.front());
    items_.pop_front();
    wait_until(now, last_idle_);
    const std::string name = *key_name(key);
    // Must come before `key_` changes, or the count would be written under the new name.
    if (key_count_ > 0 && name != key_) flush_key();
    key_ = name;
    ++key_count_;
    m.keyboard.type(key);
    anchor_due_ = true;
  } else {
    // Nothing more to give now: the keys given so far are on the file, for
    // a copy of the script taken before the next line (vorn2-studio watch).
    flush_key();
  }
  // Updated last, because the waits above need the time of the poll before this one.
  idle_before_last_ = last_idle_;
  last_idle_ = now;
}

void SessionRecorder::ended(int status) {
  flush_key();
  write_("# The program ended with exit status " + std::to_string(status) + ".\n");
  ended_ = true;
}

void SessionRecorder::catch_up() {
  flush_key();
  // While a press is still being read the anchor is out of date, so no wait can be measured from
  // it.
  if (!anchor_due_) wait_until(last_idle_, idle_before_last_);
}

void SessionRecorder::wait_until(std::uint64_t now, std::uint64_t after) {
  // Lines given at the same poll share one wait, as "shot" and "state" do.
  if (now == anchor_) return;
  flush_key();
  write_("wait " + ticks_between(now - anchor_, after - anchor_) + "ticks\n");
  anchor_ = now;
}

void SessionRecorder::line(const std::string& text) {
  flush_key();
  write_(text + "\n");
}

void SessionRecorder::flush_key() {
  if (key_count_ == 0) return;
  write_("key " + key_ + (key_count_ > 1 ? " " + std::to_string(key_count_) : "") + "\n");
  key_count_ = 0;
}

}  // namespace vorn2
