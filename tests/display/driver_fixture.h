#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "display/display_driver.h"
#include "display/picture_writer.h"
#include "frontend/common/host_options.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "support/engine_fixture.h"

namespace vorn2::test {

// An engine on the card of `letter`, in graphics mode.
struct DriverFixture {
  explicit DriverFixture(char letter) : f(letter, config_for(letter)), e(f.engine), m(f.machine) { enter_graphics(e); }

  static MachineConfig config_for(char letter) {
    MachineConfig config;
    config.video_card = video_card_for_letter(letter);
    return config;
  }

  PictureWriter picture(int height) { return PictureWriter{f.picture_block(), height}; }

  // Every colour a pair of two different colours.
  void busy_pairs() {
    for (int n = 0; n < 16; ++n) {
      f.set_colour_pair(0, n, static_cast<std::uint8_t>(n), static_cast<std::uint8_t>((n * 7 + 3) & 15));
    }
  }

  // Every logical pixel of a width x height picture a colour from a fixed
  // pseudo-random walk, with busy pairs.
  void busy_picture(int width, int height, std::uint32_t seed = 12345) {
    const PictureWriter w = picture(height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        seed = seed * 1103515245 + 12345;
        w.set(x, y, static_cast<int>(seed >> 28));
      }
    }
    busy_pairs();
  }

  std::vector<std::uint8_t> vram() const { return m.video->vram(); }

  // Every byte of the display window set to `value` (on the planar cards in
  // every plane, the write mask as the mode set leaves it).
  void fill_display(std::uint8_t value, std::uint32_t bytes) {
    for (std::uint32_t at = 0; at < bytes; ++at) {
      memory_write8(m, e.display.display_segment, static_cast<std::uint16_t>(at), value);
    }
  }

  EngineFixture f;
  Engine& e;
  Machine& m;
};

// Port writes in order, passed on to the adapter.
using PortLog = std::vector<std::pair<std::uint16_t, std::uint8_t>>;

inline void log_ports(Machine& m, const std::vector<std::uint16_t>& ports, PortLog& log) {
  for (const std::uint16_t port : ports) {
    attach_port(
        m, port, [&m, port] { return m.video->port_in(port); },
        [&m, &log, port](std::uint8_t v) {
          log.emplace_back(port, v);
          m.video->port_out(port, v);
        });
  }
}

}  // namespace vorn2::test
