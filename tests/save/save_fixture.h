#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core/engine.h"
#include "core/story_tables.h"
#include "display/display_driver.h"
#include "platform/host.h"
#include "support/engine_fixture.h"
#include "support/save_image.h"
#include "support/temp_folder.h"

namespace vorn2::test {

// A host with no keys left: a wait that finds the buffer empty ends the run.
struct NoMoreKeys final : Host {
  void idle(Machine&) override { throw ProgramExit{-1}; }
};

// An engine on the EGA in graphics mode, with its tables, a game folder and
// a save folder.
class SaveTest : public ::testing::Test {
 protected:
  SaveTest() {
    machine.host = &host;
    attach_tables(engine);
    enter_graphics(engine);
  }
  void attach_tables(Engine& e) {
    GameState& g = e.game;
    g.story_flags = flags.data();
    g.checkpoint_flags = checkpoint_flags.data();
    g.person_table = persons.data();
    g.input_record = record.data();
  }
  MachineConfig config() const {
    MachineConfig c;
    c.game_folder = game.path();
    c.save_folder = saves.path();
    return c;
  }
  // A save folder that takes no files, even for root: a plain file in its place.
  MachineConfig refusing_config() const {
    write_bytes(game / "notafolder", {0});
    MachineConfig c = config();
    c.save_folder = game / "notafolder";
    return c;
  }
  void type(const std::vector<std::uint8_t>& keys) {
    machine.keyboard.clear();
    machine.keyboard.type(keys);
  }

  // A state play could reach in which the fields differ from seed to seed;
  // the positions of the picture use both their bytes.
  void fill_state(std::uint8_t seed) {
    GameState& g = engine.game;
    const int both_bytes = seed * 0x0101;
    g.last_picture = static_cast<std::int16_t>(1 + seed % LAST_PICTURE_NUMBER);
    g.last_picture_x = static_cast<std::int16_t>(-2 - both_bytes);
    g.last_picture_y = static_cast<std::int16_t>(0x0150 + both_bytes);
    g.last_text = static_cast<std::int16_t>(1 + seed * 7 % 111);
    for (int i = 0; i < FLAG_COUNT; ++i) flags[i] = static_cast<std::uint8_t>((i + seed) % 3 == 0);
    g.persons_met = seed & 1;
    g.chapter = static_cast<std::int16_t>(seed % 7);
    g.current_person = static_cast<std::uint8_t>(1 + seed % 20);
    for (int n = 1; n <= PERSON_COUNT; ++n) {
      const PersonWriter p = person_in(persons.data(), n);
      p.set_first_etat(static_cast<std::uint8_t>((n * 5 + seed) % ETAT_COUNT));
      p.set_met(static_cast<std::uint8_t>((n + seed) & 1));
      p.set_step(static_cast<std::uint8_t>((n * 3 + seed) % (STEP_CHAPTER_END + 1)));
      p.bytes[3] = static_cast<std::uint8_t>(n * 11 + seed);  // not used: any value
    }
  }
  std::size_t files_in_saves() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(saves.path()), {}));
  }

  TempFolder game;
  TempFolder saves;
  NoMoreKeys host;
  EngineFixture fixture{'E', config()};
  Machine& machine = fixture.machine;
  Engine& engine = fixture.engine;
  std::array<std::uint8_t, FLAG_COUNT> flags{};
  std::array<std::uint8_t, FLAG_COUNT> checkpoint_flags{};
  std::array<std::uint8_t, PERSON_TABLE_BYTES> persons{};
  std::array<std::uint8_t, 2 * INPUT_RECORD_WORDS> record{};
};

}  // namespace vorn2::test
