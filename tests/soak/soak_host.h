#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "core/engine.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "soak/invariants.h"
#include "soak/random_player.h"
#include "support/save_image.h"
#include "support/temp_folder.h"

namespace vorn2::test {

// Plays a random player's stream into the program, one action each time the
// program waits with nothing to read, and checks the invariants at every such
// wait. Every so often it saves into a slot and restores it at once, and
// checks that the file holds the game's fields and that they come back.
// When the stream is used up, or something breaks, it ends the run.
class SoakHost final : public Host {
 public:
  static constexpr std::uint64_t PROBE_EVERY = 97;  // actions between save and restore probes
  static constexpr std::uint8_t PROBE_SLOT = '7';

  SoakHost(RandomPlayer player, std::uint64_t actions, std::filesystem::path saves)
      : player_(std::move(player)), actions_left_(actions), saves_(std::move(saves)) {}

  // The engine the next run plays: the stick connected, centred.
  void attach(Machine& m, Engine& e) {
    m.host = this;
    m.game_port.joystick_b = {true, 0.0, 0.0, false, false};
    engine_ = &e;
    wait_until_ = 0;
    presses_.clear();
  }

  void idle(Machine& m) override {
    if (m.now() < wait_until_) return;
    ++waits_;
    if (const std::string broken = broken_invariant(*engine_); !broken.empty()) fail(broken);
    fold_trajectory();
    count_choices();
    m.game_port.joystick_b = {true, 0.0, 0.0, false, false};  // a push lasts until the next wait
    if (!presses_.empty()) {
      give(m, presses_.front());
      presses_.pop_front();
      return;
    }
    if (probe_ != Probe::None) return probe(m);
    if (actions_left_ == 0) {
      done_ = true;
      throw ProgramExit{0};
    }
    --actions_left_;
    ++actions_;
    if (actions_ % PROBE_EVERY == 0) {
      probe_ = Probe::Save;
      return probe(m);
    }
    PlayerAction action = player_.next({engine_->game.pointer_row, engine_->game.pointer_column});
    if (action.stick) m.game_port.joystick_b = *action.stick;
    wait_until_ = m.now() + action.pause_cycles;
    presses_.assign(action.presses.begin(), action.presses.end());
    if (!presses_.empty()) {
      give(m, presses_.front());
      presses_.pop_front();
    }
  }

  bool done() const { return done_; }
  const std::string& failure() const { return failure_; }
  std::uint64_t actions() const { return actions_; }
  std::uint64_t choices() const { return choices_; }
  std::uint64_t waits() const { return waits_; }
  std::uint64_t probes() const { return probes_; }
  std::uint64_t trajectory() const { return trajectory_; }

 private:
  // The steps of a probe: save into the slot, then restore it.
  enum class Probe { None, Save, SaveSlot, Saved, Restore, RestoreSlot, Restored };

  void give(Machine& m, const KeyBytes& press) { m.keyboard.type(press); }
  void give(Machine& m, char key) { m.keyboard.type({static_cast<std::uint8_t>(key)}); }

  // A probe goes on only where the program shows the prompt it asked for; a
  // wait elsewhere (a talk refuses the restore key) ends it.
  void probe(Machine& m) {
    const GameState& g = engine_->game;
    const auto slot_file = saves_ / std::string("vorn").append(1, static_cast<char>(PROBE_SLOT));
    switch (probe_) {
      case Probe::Save:
        if (g.prompt_active != 0 || g.replay_active != 0) return stop_probe();
        probe_ = Probe::SaveSlot;
        return give(m, 's');
      case Probe::SaveSlot:
        if (g.prompt_active != 1) return stop_probe();
        probe_ = Probe::Saved;
        return give(m, static_cast<char>(PROBE_SLOT));
      case Probe::Saved:
        // The closing message waits: the file holds the game as it stands.
        if (read_bytes(slot_file) != saved_game_image(g)) fail("the saved file differs from the game");
        probe_ = Probe::Restore;
        return give(m, ' ');
      case Probe::Restore:
        if (g.prompt_active != 0) return stop_probe();
        probe_ = Probe::RestoreSlot;
        return give(m, 'c');
      case Probe::RestoreSlot:
        if (g.prompt_active != 1) return stop_probe();
        probe_ = Probe::Restored;
        return give(m, static_cast<char>(PROBE_SLOT));
      case Probe::Restored:
        if (read_bytes(slot_file) != saved_game_image(g)) fail("the restored game differs from the file");
        ++probes_;
        stop_probe();
        return give(m, ' ');
      case Probe::None: return;
    }
  }
  void stop_probe() { probe_ = Probe::None; }

  void fail(const std::string& what) {
    failure_ = "after " + std::to_string(actions_) + " actions: " + what;
    throw ProgramExit{-1};
  }

  // A hash of the story position at every wait, to compare two plays of one stream.
  void fold_trajectory() {
    const GameState& g = engine_->game;
    const auto mix = [this](std::uint64_t v) { trajectory_ = (trajectory_ ^ v) * 0x100000001B3ull; };
    for (const std::int64_t v :
         {g.pointer_row, g.pointer_column, g.chapter, std::int16_t{g.current_person}, g.current_step, g.current_etat,
          g.record_count, g.replay_index, std::int16_t{g.persons_met}, g.last_picture, g.last_text}) {
      mix(static_cast<std::uint64_t>(v));
    }
    for (int i = 0; g.story_flags && i < FLAG_COUNT; ++i) mix(g.story_flags[i]);
    for (int i = 0; g.person_table && i < PERSON_TABLE_BYTES; ++i) mix(g.person_table[i]);
  }

  // A choice appends two words to the input record (a checkpoint empties it).
  void count_choices() {
    const std::int16_t count = engine_->game.record_count;
    if (count > last_record_count_) choices_ += static_cast<std::uint64_t>(count - last_record_count_) / 2;
    last_record_count_ = count;
  }

  RandomPlayer player_;
  std::uint64_t actions_left_;
  std::filesystem::path saves_;
  Engine* engine_ = nullptr;
  std::deque<KeyBytes> presses_;
  std::uint64_t wait_until_ = 0;
  Probe probe_ = Probe::None;
  bool done_ = false;
  std::string failure_;
  std::uint64_t actions_ = 0;
  std::uint64_t choices_ = 0;
  std::uint64_t waits_ = 0;
  std::uint64_t probes_ = 0;
  std::uint64_t trajectory_ = 0xCBF29CE484222325ull;
  std::int16_t last_record_count_ = 0;
};

}  // namespace vorn2::test
