#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/story_tables.h"
#include "display/display_driver.h"
#include "display/ega_screen.h"
#include "display/font.h"
#include "platform/host.h"
#include "platform/memory.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace vorn2::test {

// Thrown when the program waits for a key that the test did not plan.
struct UnplannedWait {};

// A host whose idle() runs the test's plan, call by call (1, 2, ...).
class PlannedHost final : public Host {
 public:
  std::function<void(Machine&, int call)> plan;
  int idle_calls = 0;
  void idle(Machine& machine) override {
    ++idle_calls;
    if (!plan) throw UnplannedWait{};
    plan(machine, idle_calls);
  }
};

// An EGA engine in graphics mode whose game folder is a fresh folder, with
// the four DOS blocks, and the story tables and picture buffer from the heap
// filled with a mark so that untouched bytes show.
class TextFixture : public ::testing::Test {
 protected:
  static constexpr std::uint8_t MARK = 0xEE;

  TextFixture() : fixture('E', config()), machine(fixture.machine), e(fixture.engine) {
    machine.host = &host;
    enter_graphics(e);
    GameState& g = e.game;
    g.person_table = marked(PERSON_TABLE_BYTES);
    g.animation_table = marked(ANIMATION_TABLE_BYTES);
    g.zone_table = marked(ZONE_TABLE_BYTES);
    g.etat_table = marked(ETAT_TABLE_BYTES);
    g.picture_file_buffer = marked(PICTURE_FILE_BUFFER_SIZE);
  }

  MachineConfig config() const {
    MachineConfig c;
    c.game_folder = game.path();
    c.save_folder = game.path();
    return c;
  }

  std::uint8_t* marked(int bytes) {
    std::uint8_t* p = heap_allocate(machine, static_cast<std::size_t>(bytes));
    std::fill(p, p + bytes, MARK);
    return p;
  }

  void file(const std::string& name, const std::vector<unsigned char>& bytes) { write_bytes(game / name, bytes); }

  // A ".bin" file: five header bytes, then `content`.
  void bin_file(const std::string& name, const std::vector<unsigned char>& content) {
    std::vector<unsigned char> bytes{0xA1, 0xA2, 0xA3, 0xA4, 0xA5};
    bytes.insert(bytes.end(), content.begin(), content.end());
    file(name, bytes);
  }

  // Whether the cell shows the glyph of `code` in `colour` over colour 0.
  bool cell_shows(int row, int column, unsigned char code, int colour) {
    const EgaAdapter& a = ega(machine);
    for (int k = 0; k < 8; ++k) {
      const std::uint8_t bits = FONT[static_cast<std::size_t>(8 * (code - FONT_FIRST_CODE) + k)];
      for (int x = 0; x < 16; ++x) {
        const int want = (bits >> (7 - x / 2)) & 1 ? colour : 0;
        if (display_pixel(a, 16 * column + x, 8 * row + k) != want) return false;
      }
    }
    return true;
  }
  bool row_shows(int row, int column, std::string_view text, int colour) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (!cell_shows(row, column + static_cast<int>(i), static_cast<unsigned char>(text[i]), colour)) return false;
    }
    return true;
  }
  // The display pixels that are not colour 0, over the whole screen.
  int lit_pixels() {
    const EgaAdapter& a = ega(machine);
    int lit = 0;
    for (int y = 0; y < SCREEN_ROWS; ++y) {
      for (int x = 0; x < 640; ++x) lit += display_pixel(a, x, y) != 0;
    }
    return lit;
  }

  TempFolder game;
  EngineFixture fixture;
  Machine& machine;
  Engine& e;
  PlannedHost host;
};

}  // namespace vorn2::test
