#include "frontend/web/web_host.h"

#include <utility>

#include "frontend/common/file_report.h"
#include "frontend/common/wall_clock.h"
#include "frontend/web/page.h"
#include "frontend/web/rgba_picture.h"
#include "platform/clock.h"

namespace vorn2 {

namespace {

constexpr std::uint64_t FRAME_CYCLES = PIT_HZ / 60;
// A waiting program sleeps once its clock is a frame ahead of the wall, so
// the tab wakes about 60 times a second while something moves or sounds;
// each poll still costs its time.
constexpr std::uint64_t SLEEP_AFTER = FRAME_CYCLES;
// Long work gives the tab its events this often.
constexpr std::uint64_t BUSY_YIELD_CYCLES = FRAME_CYCLES;
constexpr std::uint64_t SILENCE_RESTART = PIT_HZ;

}  // namespace

void WebHost::configure(MachineConfig& config, bool game_port, bool recorded) {
  config.real_time = !recorded;
  config.game_port = game_port;
}

void WebHost::attach(Machine& machine, SessionRecorder* recorder) {
  machine.host = this;
  recorder_ = recorder;
  input_.emplace(machine, recorder);
  hold_pad(machine);
}

void WebHost::catch_up_recording() {
  if (recorder_) recorder_->catch_up();
}

void WebHost::idle(Machine& m) {
  waiting_ = false;
  polled_since_tick_ = true;
  polled_since_slice_ = true;
  // The page's events arrive only while the program sleeps.
  if (page_events_due_) {
    take_page_events(m);
    page_events_due_ = false;
  }
  input_->poll();
  if (!m.keyboard.empty()) return;
  waiting_ = !input_->pending();
  const std::uint64_t wall = wall_cycles(m.wall_origin());
  if (m.now() <= wall + SLEEP_AFTER) return;
  present(m);
  feed_sound(m);
  asleep_at_poll_ = true;
  yield(m, still(m) ? page::UNTIL_EVENT : static_cast<int>((m.now() - wall) * 1000 / PIT_HZ));
  asleep_at_poll_ = false;
}

// The page's events are taken after a sleep, and the program sleeps once it
// is a tick ahead of the wall: the polls before then find nothing, unless
// keys of the page's own wait to be given or the session is recorded.
std::uint64_t WebHost::quiet_until(const Machine& m) const {
  if (page_events_due_ || recorder_ || input_->pending()) return 0;
  return wall_cycles(m.wall_origin()) + SLEEP_AFTER + 1;
}

bool WebHost::still(const Machine& m) const {
  return waiting_ && !recorder_ && !m.config.game_port && !(needs_time && needs_time()) &&
         (!m.video || m.video->changes() == shown_changes_);
}

void WebHost::busy(Machine& m) {
  // Ticks fall between the polls of a waiting program too: only a program
  // that has not polled since the last tick is working.
  if (!polled_since_tick_) waiting_ = false;
  polled_since_tick_ = false;
  if (m.now() < last_yield_ + BUSY_YIELD_CYCLES) return;
  present(m);
  feed_sound(m);
  yield(m, 0);
}

// The tab's events, a redraw and the timers run between slices of long work;
// a program that polled in the slice sleeps at its polls instead.
void WebHost::working(Machine& m) {
  if (std::exchange(polled_since_slice_, false)) return;
  waiting_ = false;
  yield(m, 0);
}

void WebHost::terminating(Machine& m, int status) {
  waiting_ = false;
  if (recorder_) recorder_->ended(status);
  present(m);
}

void WebHost::file_access(Machine& m, std::string_view name, FileAccess access, bool done) {
  const std::string failure = done ? std::string() : file_failure(m, name, access);
  if (failure == file_failure_) return;
  file_failure_ = failure;
  page::show_file_failure(failure);
}

void WebHost::yield(Machine& m, int milliseconds) {
  page::sleep(milliseconds);
  last_yield_ = m.now();
  page_events_due_ = true;
  if (page::replace_requested()) throw RunReplaced{};
}

// The pad is read only for a game port: reading it keeps the browser polling.
void WebHost::hold_pad(const Machine& m) {
  if (m.config.game_port) input_->hold(page::gamepad());
}

void WebHost::take_page_events(Machine& m) {
  hold_pad(m);
  while (const auto press = page::next_key()) {
    if (!press->named) {
      input_->press(dom_key_bytes(press->dom()));
    } else if (const std::optional<KeyBytes> key = key_bytes(press->key)) {
      input_->press(*key);
    }
  }
  tap(m);
}

void WebHost::tap(const Machine& m) {
  while (const auto tapped = page::next_tap()) {
    if (!m.video) continue;
    const RgbImage picture = m.video->render();
    const auto pixel =
        picture_pixel({0, 0, tapped->area_w, tapped->area_h}, picture.width, picture.height, tapped->x, tapped->y);
    input_->point(pixel ? cell_at_pixel(m.video->program_picture(picture), *pixel) : std::nullopt, true);
  }
}

void WebHost::present(Machine& m) {
  if (m.now() < next_frame_ || !m.video || m.video->changes() == shown_changes_) return;
  next_frame_ = m.now() + FRAME_CYCLES;
  shown_changes_ = m.video->changes();
  shown_ = m.video->render();
  page::show_picture(shown_.width, shown_.height, shown_.pixel_aspect);
}

const std::vector<std::uint8_t>& WebHost::sharp_picture(int width, int height) {
  if (shown_.rgb.empty()) {
    sharp_rgba_.clear();
  } else {
    rgba_of(scaler_.scale(shown_, width, height), sharp_rgba_);
  }
  return sharp_rgba_;
}

// The sound starts when the page wants it, and again after each time it was
// off: a note already held is heard from its next change.
void WebHost::feed_sound(Machine& m) {
  if (!page::sound_wanted()) {
    if (sounding_) m.speaker.sink = nullptr;
    sounding_ = false;
    return;
  }
  if (!sounding_) {
    sounding_ = true;
    speaker_on_ = false;
    heard_until_ = m.now();
    page::sound_start(m.now());
    m.speaker.sink = [this](const ToneEvent& event) {
      hear(event.time);
      page::sound_tone(event);
      speaker_on_ = event.on;
    };
  }
  hear(m.now());
  page::sound_until(m.now());
}

// A silence longer than a second (the program asleep at a choice) is not
// synthesized sample by sample: the sound starts again after it.
void WebHost::hear(std::uint64_t time) {
  if (!speaker_on_ && time > heard_until_ + SILENCE_RESTART) page::sound_start(time);
  heard_until_ = time;
}

}  // namespace vorn2
