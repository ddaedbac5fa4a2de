#include "frontend/common/input_feed.h"

#include "frontend/common/pointer_keys.h"
#include "platform/keyboard.h"

namespace vorn2 {

namespace {

// The presses the type-ahead holds, two bytes a key at most: the recorder
// keeps no more waiting, and a walk gives no more at once.
constexpr std::size_t TYPE_AHEAD_PRESSES = Keyboard::TYPE_AHEAD_BYTES / 2;

}  // namespace

InputFeed::InputFeed(Machine& machine, SessionRecorder* recorder) : machine_(machine), recorder_(recorder) {}

void InputFeed::press(const KeyBytes& key) {
  if (!recorder_) {
    machine_.keyboard.type(key);
  } else if (!key.empty() && recorder_->presses_waiting() < TYPE_AHEAD_PRESSES) {
    recorder_->press(key);
  }
}

void InputFeed::press_alone(const KeyBytes& key) {
  target_.reset();
  walked_from_.reset();
  if (recorder_) {
    recorder_->drop_presses();
  } else {
    machine_.keyboard.clear();
  }
  press(key);
}

void InputFeed::point(std::optional<PointerCell> cell, bool choose) {
  // A click waiting to be walked is not overtaken by the motion after it.
  if (target_ && target_->choose && !choose) return;
  target_ = Target{cell, choose};
  walked_from_.reset();
}

void InputFeed::hold(const JoystickInput& stick) {
  if (recorder_) {
    recorder_->hold(stick);
  } else {
    machine_.game_port.joystick_b = stick;
  }
}

void InputFeed::pause(std::chrono::steady_clock::duration pause) { machine_.skip_wall_time(pause); }

void InputFeed::poll() {
  walk();
  if (recorder_) recorder_->idle(machine_);
}

bool InputFeed::pending() const { return target_.has_value() || presses_waiting(); }

bool InputFeed::presses_waiting() const { return recorder_ && recorder_->presses_waiting() > 0; }

void InputFeed::walk() {
  if (!target_ || !machine_.keyboard.empty() || presses_waiting()) return;
  const Target target = *target_;
  target_.reset();
  const std::optional<PointerCell> at = choice_pointer ? choice_pointer() : std::nullopt;
  if (!at) {
    if (target.choose) press(choose_key());
    return;
  }
  // A walk that did not move the pointer (its keys went elsewhere) ends.
  if (!target.cell || walked_from_ == at) {
    walked_from_.reset();
    return;
  }
  walked_from_.reset();
  std::vector<KeyBytes> keys = pointer_walk(*at, *target.cell);
  if (keys.size() >= TYPE_AHEAD_PRESSES) {
    keys.resize(TYPE_AHEAD_PRESSES);
    target_ = target;
    walked_from_ = at;
  } else if (target.choose) {
    keys.push_back(choose_key());
  }
  for (const KeyBytes& key : keys) press(key);
}

}  // namespace vorn2
